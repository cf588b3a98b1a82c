/*
 * Turns one script event into the text of a trainer command. It keeps no state, so the same event
 * can be converted once as a check and again for sending. The event must already hold enough
 * values, as they are indexed without a test: two for Ball, four for Roll, three for Move.
 */
#include "TrainerCommands.h"

#include "TruthFrame.h"
#include "math/VecPosition.h"

namespace {

std::string num(double d) { return TruthFrame::number(d); }

std::string ball(double dX, double dY, double dZ, double dVX, double dVY) {
  return "(ball (pos " + num(dX) + " " + num(dY) + " " + num(dZ) + ") (vel " + num(dVX) + " " +
         num(dVY) + " 0.0000))";
}

} // namespace

bool TrainerCommands::text(const ScriptEvent& event, std::string& strCommand,
                           std::string& strError) {
  const std::vector<double>& v = event.values;
  switch (event.kind) {
  case ScriptEvent::PlayMode:
    // A kick-off is started as the server's own kick-off, which also starts the game clock.
    if (event.word == "KickOff_Left" || event.word == "KickOff_Right")
      strCommand =
          std::string("(kickOff ") + (event.word == "KickOff_Left" ? "Left" : "Right") + ")";
    else
      strCommand = "(playMode " + event.word + ")";
    return true;
  case ScriptEvent::Ball:
    // Without a third value the ball's centre is put one radius up, so it rests on the ground.
    strCommand = ball(v[0], v[1], v.size() > 2 ? v[2] : BALL_RADIUS, 0, 0);
    return true;
  case ScriptEvent::Roll:
    strCommand = ball(v[0], v[1], BALL_RADIUS, v[2], v[3]);
    return true;
  case ScriptEvent::Move: {
    // Scripts place a robot in its own team's view; the trainer speaks the field frame.
    const double dSign = event.rightSide ? -1.0 : 1.0;
    // The right team's view is the field turned by half a circle: its (-5, 2) facing -90 becomes
    // (5, -2) facing 90.
    const double dAngle = Vorn::VecPosition::normalizeAngle(v[2] + (event.rightSide ? 180.0 : 0.0));
    strCommand = "(agent (unum " + std::to_string(event.unum) + ") (team " +
                 (event.rightSide ? "Right" : "Left") + ") (move " + num(dSign * v[0]) + " " +
                 num(dSign * v[1]) + " " + num(TORSO_HEIGHT) + " " + num(dAngle) + "))";
    return true;
  }
  case ScriptEvent::Tip:
    break;
  }
  strError = "the server has no trainer command to tip a robot over";
  return false;
}
