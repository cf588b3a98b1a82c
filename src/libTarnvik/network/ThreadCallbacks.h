#ifndef VORN_THREAD_CALLBACKS_H
#define VORN_THREAD_CALLBACKS_H

#include <string>

namespace Vorn {

// Writes str and an end of line to standard output; always true, so receiving goes on.
bool ShowData(std::string str);
// Thread entry of a Connection's receiver: runs its receive loop.
void* SynchRecvCallback(void* conn);
// Thread entry of a Thread: runs its execute().
void* threadCallBack(void* thread);

} // namespace Vorn

#endif
