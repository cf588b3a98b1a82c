/*
 * Reads, stores and writes one set of contact settings for the node types built on it. Commands
 * arrive through parseNodeSpecificCommand and single properties through
 * setNodeSpecificPropertyValue; both fill the same public fields, which saveNodeSpecificCommands
 * writes back in command form. SceneCommand does the count checks and value reading, so the code
 * here mainly maps a name to a field. The derived class passes its name and its slip rule to the
 * constructor, and that rule governs both parsing and saving of Slip2.
 */
#ifndef VORN_SCENECONTACTHANDLER_H
#define VORN_SCENECONTACTHANDLER_H

#include "SceneCommand.h"
#include "SceneNode.h"
#include "math/Units.h"

#include <ostream>
#include <string>

namespace Vorn {

// The contact parameters that both contact handler node types read, keep and write. Base is
// SceneNode or the perceptor base; the class name goes into every message. The two types
// differ only in the short form of setContactSlip (see SlipShortFormT).
template <class Base> class SceneContactHandler : public Base {
public:
  // What (setContactSlip value) does to Slip2.
  enum SlipShortFormT { SLIP2_UNKNOWN, SLIP2_KEPT };

  bool parseNodeSpecificCommand(const StringList& tokens) override {
    const SceneCommand cmd = SceneCommand::command(*this, tokens);
    // Error messages are joined from these parts: a class Foo gives "(Foo::parseBounce) Token size
    // mismatch".
    const std::string strPrefix = "(" + m_Class + "::";
    const std::string strMismatch = ") Token size mismatch";
    if (cmd.is("setContactBounceMode")) {
      // Taken as written: a variable here is not resolved.
      if (!cmd.expectArgs(1, strPrefix + "parseBounceMode" + strMismatch, false))
        return false;
      BounceMode = cmd.rawFlag(0);
      return true;
    }
    if (cmd.is("setContactBounceValue"))
      return cmd.storeNumber(BounceValue, strPrefix + "parseBounce" + strMismatch, false);
    if (cmd.is("setMinBounceVel"))
      return cmd.storeNumber(MinBounceVel, strPrefix + "parseMinBounceVel" + strMismatch, false);
    if (cmd.is("setContactSlipMode"))
      return cmd.storeFlag(SlipMode, strPrefix + "parseSlipMode" + strMismatch, false);
    // The message ends in a colon because parseSlip has the element count added: (setContactSlip 1
    // 2 3) is refused with a 4 at the end.
    if (cmd.is("setContactSlip"))
      return parseSlip(cmd, strPrefix + "parseSlip" + strMismatch + ": ");
    if (cmd.is("setContactSoftERPMode"))
      return cmd.storeFlag(SoftERPMode, strPrefix + "parseSoftERPMode" + strMismatch, false);
    if (cmd.is("setContactSoftERP"))
      return cmd.storeNumber(SoftERP, strPrefix + "parseSoftERP" + strMismatch, false);
    if (cmd.is("setContactSoftCFMMode"))
      return cmd.storeFlag(SoftCFMMode, strPrefix + "parseSoftCFMMode" + strMismatch, false);
    if (cmd.is("setContactSoftCFM"))
      return cmd.storeNumber(SoftCFM, strPrefix + "parseSoftCFM" + strMismatch, false);
    // The call is qualified because Base is a template parameter: an unqualified name would not be
    // looked up in it.
    return SceneNode::reportUnknownCommand(m_Class, tokens);
  }

  void saveNodeSpecificCommands(std::ostream& os, const std::string& strGap) const override {
    os << strGap << "(setContactBounceMode " << SceneNode::trueFalse(BounceMode) << ")\n";
    os << strGap << "(setContactBounceValue " << BounceValue << ")\n";
    os << strGap << "(setMinBounceVel " << MinBounceVel << ")\n";
    os << strGap << "(setContactSlipMode " << SceneNode::trueFalse(SlipMode) << ")\n";
    os << strGap << "(setContactSlip " << Slip1;
    // An unknown Slip2 is left out, and reading the short form marks it unknown again. Under
    // SLIP2_KEPT the short form would leave the reader's Slip2 alone, so the value is always
    // written.
    if (m_SlipShortForm == SLIP2_KEPT || Slip2 != UnknownDoubleValue)
      os << " " << Slip2;
    os << ")\n";
    os << strGap << "(setContactSoftERPMode " << SceneNode::trueFalse(SoftERPMode) << ")\n";
    os << strGap << "(setContactSoftERP " << SoftERP << ")\n";
    os << strGap << "(setContactSoftCFMMode " << SceneNode::trueFalse(SoftCFMMode) << ")\n";
    os << strGap << "(setContactSoftCFM " << SoftCFM << ")\n";
  }

  void getNodeSpecificProperties(StringList& names) const override {
    // A flat list of name and type in turn; the names must match those that flagProperty and
    // numberProperty accept.
    names.insert(names.end(),
                 {"BounceMode", "bool",        "Bounce",      "double",  "MinBounceVel",
                  "double",     "SlipMode",    "bool",        "Slip1",   "double",
                  "Slip2",      "double",      "SoftERPMode", "bool",    "SoftERP",
                  "double",     "SoftCFMMode", "bool",        "SoftCFM", "double"});
  }

  bool setNodeSpecificPropertyValue(const std::string& strName, const StringList& values) override {
    const SceneCommand prop = SceneCommand::property(*this, values);
    // The count is checked before the name, so an unknown name with two values is reported as a
    // size mismatch.
    if (!prop.expectArgs(1,
                         "(" + m_Class + "::parseNodeSpecificCommand) Token general size mismatch"))
      return false;
    // Flags are tried first and taken as written, while numbers are resolved at the node. A name
    // found in neither lookup is reported and changes nothing.
    bool* flag = flagProperty(strName);
    if (flag != nullptr) {
      *flag = prop.rawFlag(0);
      return true;
    }
    double* number = numberProperty(strName);
    if (number == nullptr)
      return SceneNode::reportNoSuchProperty(m_Class, strName);
    *number = prop.number(0);
    return true;
  }

  bool BounceMode = false;
  double BounceValue = 0;
  double MinBounceVel = 0;
  bool SlipMode = false;
  double Slip1 = 0;
  double Slip2 = 0;
  bool SoftERPMode = false;
  double SoftERP = 0;
  bool SoftCFMMode = false;
  double SoftCFM = 0;

protected:
  SceneContactHandler(const char* strClass, SlipShortFormT slipShortForm)
      : m_Class(strClass), m_SlipShortForm(slipShortForm) {}

private:
  bool parseSlip(const SceneCommand& cmd, const std::string& strMessage) {
    if (!cmd.expectCount({2, 3}, strMessage))
      return false;
    Slip1 = cmd.number(0);
    // The count includes the word: (setContactSlip 0.1 0.2) has 3 elements and sets both values,
    // (setContactSlip 0.1) has 2 and either marks Slip2 unknown or leaves its earlier value.
    if (cmd.count() == 3)
      Slip2 = cmd.number(1);
    else if (m_SlipShortForm == SLIP2_UNKNOWN)
      Slip2 = UnknownDoubleValue;
    return true;
  }

  bool* flagProperty(const std::string& strName) {
    if (strName == "BounceMode")
      return &BounceMode;
    if (strName == "SlipMode")
      return &SlipMode;
    if (strName == "SoftERPMode")
      return &SoftERPMode;
    return strName == "SoftCFMMode" ? &SoftCFMMode : nullptr;
  }

  // The property Bounce maps to the field BounceValue; the other names equal their fields. A null
  // result tells setNodeSpecificPropertyValue that the name is unknown.
  double* numberProperty(const std::string& strName) {
    if (strName == "Bounce")
      return &BounceValue;
    if (strName == "MinBounceVel")
      return &MinBounceVel;
    if (strName == "Slip1")
      return &Slip1;
    if (strName == "Slip2")
      return &Slip2;
    if (strName == "SoftERP")
      return &SoftERP;
    return strName == "SoftCFM" ? &SoftCFM : nullptr;
  }

  std::string m_Class;
  SlipShortFormT m_SlipShortForm;
};

} // namespace Vorn

#endif
