#ifndef VORN_PARSE_H
#define VORN_PARSE_H

namespace Vorn {

// Number readers that move a cursor through a zero-terminated text.
class Parse {
public:
  // The first integer after the cursor; the cursor stops after its digits. Values beyond
  // the range of int saturate at INT_MAX or INT_MIN.
  static int parseFirstInt(char** strMsg);
};

} // namespace Vorn

#endif
