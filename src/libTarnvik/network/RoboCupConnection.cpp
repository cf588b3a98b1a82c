/*
 * Exchanges length-prefixed messages with the simulator over a single shared TCP connection.
 * sendCommand frames the text and sends it in one piece. getMessage reads the four-byte prefix,
 * then exactly that many body bytes, so each read has to end on a message boundary for the next
 * prefix to be found. The incoming text is built in the static s_Buffer, which the next call
 * overwrites.
 */
#include "RoboCupConnection.h"

#include "../logger/Logger.h"
#include "../logger/SingletonOperation.h"
#include "MessageFraming.h"

#include <algorithm>
#include <cstring>
#include <iostream>

namespace Vorn {

char RoboCupConnection::s_Buffer[BUFFER_SIZE];

RoboCupConnection* RoboCupConnection::getSingleton() { return singletonOperation(false); }

void RoboCupConnection::freeSingleton() { singletonOperation(true); }

RoboCupConnection* RoboCupConnection::singletonOperation(bool bFree) {
  static RoboCupConnection* instance = nullptr;
  return SingletonOperation(
      instance, bFree, "RoboCupConnection", [] { return new RoboCupConnection(); },
      [](RoboCupConnection* p) { delete p; });
}

RoboCupConnection::RoboCupConnection() : Connection(TCP, "", -1, -1) {}

RoboCupConnection::~RoboCupConnection() { closeConnection(); }

bool RoboCupConnection::connectToSimulator(const char* strHost, int iPort) {
  return openConnection(strHost, iPort);
}

bool RoboCupConnection::sendCommand(const char* msg) const {
  if (!connected())
    return false;
  // Prefix and body leave together, in as few send calls as the socket allows.
  std::string strFramed;
  appendFramedMessage(strFramed, msg, std::strlen(msg));
  Logger::getSingleton()->log(2, "Agent: \"%s\"", msg);
  return sendData(strFramed.data(), static_cast<int>(strFramed.size())) > 0;
}

bool RoboCupConnection::getMessage(std::string& msg) const {
  if (!getSizedData(s_Buffer, LENGTH_PREFIX_SIZE))
    return false;
  const uint32_t uiLength = readLengthPrefix(s_Buffer);
  if (uiLength > MAX_BODY) {
    Logger::getSingleton()->log(
        2, "(RoboCupConnection::getMessage) Message size more than BIG buffer: %u", uiLength);
    std::cerr << "(RoboCupConnection::getMessage) Message size more than BIG buffer: " << uiLength
              << std::endl;
    // A link that closes while the body is dropped is closed like any other.
    if (!skipData(uiLength))
      return false;
    msg = "()";
    return true;
  }
  // The body is read in behind the '(' to avoid a copy. For the 6-byte body "(init)" the ')' lands
  // at index 7, over the zero recvMessage left there, and the terminator at 8, giving "((init))".
  s_Buffer[0] = '(';
  if (!getSizedData(s_Buffer + 1, static_cast<int>(uiLength)))
    return false;
  s_Buffer[uiLength + 1] = ')';
  s_Buffer[uiLength + 2] = '\0';
  msg.assign(s_Buffer);
  Logger::getSingleton()->log(2, "Simulator: \"%s\"", msg.c_str());
  return true;
}

bool RoboCupConnection::getSizedData(char* buf, int size) const {
  int iRead = 0;
  while (iRead < size) {
    // TCP may deliver a message in pieces, so reading goes on until size bytes are in. A result of
    // 0 means the peer closed, as no time-out is set here.
    const int iResult = porter().recvMessage(buf + iRead, size - iRead, -1);
    if (iResult <= 0)
      return false;
    iRead += iResult;
  }
  return true;
}

bool RoboCupConnection::skipData(unsigned int uiSize) const {
  // The scratch space is one byte larger than a piece, for recvMessage's terminator.
  static char scratch[BUFFER_SIZE + 1];
  while (uiSize > 0) {
    // A body of 40000 bytes is dropped as 16384, 16384 and 7232.
    const int iPiece = static_cast<int>(std::min<unsigned int>(uiSize, BUFFER_SIZE));
    if (!getSizedData(scratch, iPiece))
      return false;
    uiSize -= static_cast<unsigned int>(iPiece);
  }
  return true;
}

} // namespace Vorn
