#ifndef BYTE_SCAN_H
#define BYTE_SCAN_H

#include <cstddef>
#include <string>

// The least any reader of a message must do: count its opening parentheses with memchr. The
// benchmarks give their times beside this one for scale.
namespace ByteScan {
std::size_t countOpenings(const std::string& strMsg);
}

#endif
