/*
 * Selects the socket kind: DataPorter::open makes a datagram socket for everything but TCP.
 */
#ifndef VORN_CONNECTION_T_H
#define VORN_CONNECTION_T_H

namespace Vorn {

enum ConnectionT { TCP = 0, UDP = 1, CONNECTION_ILLEGAL = 2 };

} // namespace Vorn

#endif
