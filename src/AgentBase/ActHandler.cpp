#include "ActHandler.h"

#include "logger/Logger.h"
#include "logger/SingletonOperation.h"
#include "network/RoboCupConnection.h"

#include <iostream>

ActHandler* ActHandler::getSingleton() { return singletonOperation(false); }

void ActHandler::freeSingleton() { singletonOperation(true); }

ActHandler* ActHandler::singletonOperation(bool bFree) {
  static ActHandler* instance = nullptr;
  return Vorn::SingletonOperation(
      instance, bFree, "ActHandler", [] { return new ActHandler(); },
      [](ActHandler* p) { delete p; });
}

ActHandler::ActHandler() : connection(Vorn::RoboCupConnection::getSingleton()) {}

bool ActHandler::sendCommands() {
  Vorn::Logger::getSingleton()->setHeader("");
  // Every cycle answers with one message; the queued joint and say commands will fill it
  // once the command strings exist. Until then the body stays empty.
  const std::string strMsg;
  sendMessage(strMsg);
  return true;
}

bool ActHandler::sendMessage(const std::string& strMsg) {
  if (connection == nullptr) {
    std::cerr << "(ActHandler::sendMessage) No connection to simulator" << std::endl;
    return false;
  }
  return connection->sendCommand(strMsg.c_str());
}
