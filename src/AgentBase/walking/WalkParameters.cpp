/*
 * Reads the walk's numbers from a text file: the list in it is taken apart into (key value) pairs,
 * and each pair is looked up in a table of keys and written straight into the member it belongs
 * to. Members that no pair mentions keep the values they had.
 */
#include "walking/WalkParameters.h"

#include "parse/SLangParser.h"

#include <iostream>
#include <utility>

using Vorn::SLangParser;
using Vorn::StringList;

namespace {
const char* const WHERE = "(WalkParameters::loadFromFile) ";
} // namespace

bool WalkParameters::loadFromFile(const std::string& strFileName) {
  std::string strFile;
  if (!SLangParser::loadFile(strFileName, strFile)) {
    std::cerr << WHERE << "Could not load file: " << strFileName << std::endl;
    return false;
  }
  // The added brackets make the whole file one expression, so outer[0] is the first list in it:
  // for ((sway 0.01) (step_time 0.3)) that list yields two options.
  StringList outer, options;
  if (!SLangParser::parseSExpression("(" + strFile + ")", outer, nullptr) || outer.empty() ||
      !SLangParser::parseSExpression(outer[0], options, nullptr)) {
    std::cerr << WHERE << "No list of parameters in " << strFileName << std::endl;
    return false;
  }
  // Pairs take effect in file order: a failure leaves the earlier ones applied, and of a repeated
  // key the last value stands.
  for (const std::string& strOption : options)
    if (!applyOption(strOption))
      return false;
  return true;
}

bool WalkParameters::applyOption(const std::string& strOption) {
  StringList tokens;
  if (!SLangParser::parseSExpression(strOption, tokens, nullptr) || tokens.size() != 2) {
    std::cerr << WHERE << "Not a (key value) pair: " << strOption << std::endl;
    return false;
  }
  // The rows point at this object's own members, so the table is built on each call. A new
  // parameter can be read from a file only once it has a row here.
  const std::pair<const char*, double*> fields[] = {
      {"step_time", &stepTime},
      {"double_support", &doubleSupport},
      {"turn_double_support", &turnDoubleSupport},
      {"max_step_forward", &maxStepForward},
      {"max_step_backward", &maxStepBackward},
      {"max_step_side", &maxStepSide},
      {"max_step_turn", &maxStepTurn},
      {"foot_lift", &footLift},
      {"hip_height", &hipHeight},
      {"foot_spread", &footSpread},
      {"speed_margin", &speedMargin},
      {"sway", &sway},
      {"torso_lean", &torsoLean},
      {"torso_glide", &torsoGlide},
      {"joint_gain", &jointGain},
      {"walk_speed", &walkSpeed},
      {"turn_speed", &turnSpeed},
      {"gyro_pitch_gain", &gyroPitchGain},
      {"gyro_roll_gain", &gyroRollGain},
      {"heading_gain", &headingGain},
      {"settle_time", &settleTime},
      {"start_steps", &startSteps},
  };
  for (const auto& field : fields)
    if (tokens[0] == field.first) {
      *field.second = SLangParser::parseFirstDouble(tokens[1]);
      return true;
    }
  std::cerr << WHERE << "Unknown walking parameter: '" << tokens[0] << "'" << std::endl;
  return false;
}
