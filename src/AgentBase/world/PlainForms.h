#ifndef PLAIN_FORMS_H
#define PLAIN_FORMS_H

#include <string_view>

// Readers of the few node forms the server writes many times a cycle, exactly as it writes
// them. A text they take gives the values the general S-expression reading would give; anything
// else is left to that reading, which alone reports errors.
namespace PlainForms {

// "(pol D H V)": three plain numbers one blank apart.
bool readPlainPolar(std::string_view msg, double values[3]);

// A hinge joint as "(HJ (n NAME) (ax A))" or "(HJ (n NAME) (ax A) (rt R))", one blank between
// the parts, the name of letters, digits and underscores, the numbers plain.
struct HingeReading {
  std::string_view name;
  double angle = 0;
  bool bRate = false;
  double rate = 0;
};
bool readPlainHinge(std::string_view msg, HingeReading& hinge);

// "(HEAD WORD)" for a head given with its blank, such as "(team " or "(id ": one word of
// letters, digits, underscores and hyphens, closed by the list's end.
bool readPlainWord(std::string_view msg, std::string_view head, std::string_view& word);

} // namespace PlainForms

#endif
