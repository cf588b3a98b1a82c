#ifndef VORN_NETWORK_ERROR_H
#define VORN_NETWORK_ERROR_H

#include <string>

namespace Vorn {

// Logs strHeader followed by the system's text for errno, at level 1.
void PrintLastNetworkError(std::string strHeader);

} // namespace Vorn

#endif
