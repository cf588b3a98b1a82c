#ifndef VORN_SLANGSPLITCASES_H
#define VORN_SLANGSPLITCASES_H

#include "parse/StringList.h"

#include <string>

// The worked examples of splitting one S-expression: what the reader returns for each text.
// The reader's own tests check them and the differential tests feed them to both readers.
namespace Vorn {
namespace SLangSplitCases {

struct SplitCase {
  std::string input;
  StringList tokens;
  StringList comments;
  bool result;
};

inline const SplitCase splitCases[] = {
    {"(scene rsg/agent/nao/nao.rsg)", {"scene", "rsg/agent/nao/nao.rsg"}, {}, true},
    {"(init (unum 5)(teamname X))", {"init", "(unum 5)", "(teamname X)"}, {}, true},
    {"((a b) c)", {"(a b)", "c"}, {}, true},
    {"(a(b c)d)", {"a", "(b c)", "d"}, {}, true},
    {"  ( a  b ) rest", {"a", "b"}, {}, true},
    {"(a)(b)", {"a"}, {}, true},
    {"()", {}, {}, true},
    {"(a ; note\n b)", {"a", "b"}, {" note"}, true},
    {"(a;b)", {"a"}, {"b)"}, false},
    {"(a b", {"a", "b"}, {}, false},
    {"(a (b", {"a", "(b"}, {}, false},
    {"a b)", {"a", "b"}, {}, false},
    {"a (b c))", {"a", "b", "c"}, {}, true},
    {"", {}, {}, false},
    {"   ", {}, {}, false},
    // Inside a nested list ';' is an ordinary character and line breaks are kept.
    {"((a ;)\n b) c)", {"(a ;)", "b"}, {}, true},
    {"((a ;b) c)", {"(a ;b)", "c"}, {}, true},
    {"((a\n b) c)", {"(a\n b)", "c"}, {}, true},
    // Quotes mean nothing to the reader.
    {"(say \"a b\")", {"say", "\"a", "b\""}, {}, true},
    {"(\ta\r\n(b (c d) e)\f)", {"a", "(b (c d) e)"}, {}, true},
    {"(; first\n; second\na)", {"a"}, {" first", " second"}, true},
    {"(a ;tail", {"a"}, {"tail"}, false},
    {"(a))", {"a"}, {}, true},
};

} // namespace SLangSplitCases
} // namespace Vorn

#endif
