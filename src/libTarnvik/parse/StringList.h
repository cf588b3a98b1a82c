#ifndef VORN_STRINGLIST_H
#define VORN_STRINGLIST_H

#include <string>
#include <vector>

namespace Vorn {

// The token list of the S-expression reader and of the text splitters.
typedef std::vector<std::string> StringList;

} // namespace Vorn

#endif
