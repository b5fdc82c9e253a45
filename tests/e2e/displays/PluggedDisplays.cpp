/*
 * Acts as a small RFB client that changes the bench's screens over a loopback TCP connection, then
 * polls until this program's own monitors match. A layout change goes in a fixed order: greeting,
 * encodings, new layout, the server's answer. The stream has no frame lengths, so whatever is not
 * needed must still be read to the exact byte before the next field makes sense. Failures in the
 * exchange are thrown as DriverError. No connection is kept between calls.
 */
#include "PluggedDisplays.h"

#include <winsock2.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "e2e/driver/Driver.h"
#include "support/DisplaySize.h"
#include "toolkit/Screen.h"

namespace plugged_displays {
namespace {

using e2e::DriverError;

// The remote framebuffer protocol (RFB 3.8), as little of it as a client that sets the screens needs.
constexpr int32_t kExtendedDesktopSize = -308;  // pseudo-encoding: the client may set the screens
constexpr uint8_t kSetEncodings = 2, kUpdateRequest = 3, kSetDesktopSize = 251, kFramebufferUpdate = 0;
constexpr uint16_t kReasonThisClient = 1;  // an ExtendedDesktopSize rectangle's x: the answer to us

class WinsockStarted {
 public:
  WinsockStarted() {
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw DriverError("WSAStartup failed");
  }
  ~WinsockStarted() { WSACleanup(); }
  WinsockStarted(const WinsockStarted&) = delete;
  WinsockStarted& operator=(const WinsockStarted&) = delete;
};

class Connection {
 public:
  explicit Connection(uint16_t port) : socket_(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {
    if (socket_ == INVALID_SOCKET) throw DriverError("cannot make a socket: " + std::to_string(WSAGetLastError()));
    // Winsock takes this timeout as a DWORD of milliseconds. With it a silent server makes recv
    // fail, where the test would otherwise hang.
    const DWORD timeout = e2e::kDefaultTimeout;
    setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(socket_, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
      throw DriverError("cannot reach the bench's Xvnc on port " + std::to_string(port) + ": " +
                        std::to_string(WSAGetLastError()));
    }
  }
  ~Connection() { closesocket(socket_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Gives exactly `size` bytes or throws. TCP may deliver a message in pieces, so recv is repeated
  // for the rest; 0 means the server closed, a negative result an error or the timeout. A size of
  // 0 gives an empty string without touching the socket.
  std::string Read(size_t size) {
    std::string bytes(size, '\0');
    for (size_t done = 0; done < size;) {
      const int got = recv(socket_, bytes.data() + done, static_cast<int>(size - done), 0);
      if (got <= 0) throw DriverError("the bench's Xvnc said no more (" + std::to_string(WSAGetLastError()) + ")");
      done += static_cast<size_t>(got);
    }
    return bytes;
  }
  uint8_t U8() { return static_cast<uint8_t>(Read(1)[0]); }
  uint16_t U16() {
    const std::string b = Read(2);
    // The casts keep a byte above 0x7F from being sign-extended: 02 80 gives 512 | 128 = 640, but
    // a signed 0x80 would set all the upper bits.
    return static_cast<uint16_t>(static_cast<uint8_t>(b[0]) << 8 | static_cast<uint8_t>(b[1]));
  }
  uint32_t U32() { return static_cast<uint32_t>(U16()) << 16 | U16(); }

  void Write(const std::string& bytes) {
    if (send(socket_, bytes.data(), static_cast<int>(bytes.size()), 0) != static_cast<int>(bytes.size())) {
      throw DriverError("cannot write to the bench's Xvnc: " + std::to_string(WSAGetLastError()));
    }
  }

 private:
  SOCKET socket_;
};

// Big-endian, as the protocol writes numbers.
void Put(std::string& to, uint32_t value, int bytes) {
  // Highest byte first: 1024 in two bytes is 04 00. Bits above the given width are dropped.
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) to.push_back(static_cast<char>(value >> shift & 0xFF));
}

uint16_t BenchPort() {
  const char* port = std::getenv("MILDAN_BENCH_RFB_PORT");
  if (!port) throw DriverError("no MILDAN_BENCH_RFB_PORT: run on the bench of plugged-displays-run.sh");
  return static_cast<uint16_t>(std::atoi(port));
}

// The handshake without security, the server's framebuffer format read: its bytes per pixel.
int Greet(Connection& vnc) {
  vnc.Read(12);  // "RFB 003.008\n"
  vnc.Write("RFB 003.008\n");
  // One byte counts the security types, one byte each follows; type 1 is no authentication.
  const std::string types = vnc.Read(vnc.U8());
  if (types.find('\x01') == std::string::npos) throw DriverError("the bench's Xvnc asks for a password");
  vnc.Write("\x01");
  // RFB 3.8 sends this result even when no authentication was chosen.
  if (vnc.U32() != 0) throw DriverError("the bench's Xvnc refused the connection");
  vnc.Write("\x01");  // shared
  vnc.U16(), vnc.U16();
  // The pixel format's first byte is bits per pixel: 32 gives 4 bytes.
  const std::string format = vnc.Read(16);
  vnc.Read(vnc.U32());  // the desktop's name
  return static_cast<uint8_t>(format[0]) / 8;
}

// Reads updates until the answer to the request: its status, 0 for done.
uint16_t AnswerToLayout(Connection& vnc, int bytesPerPixel) {
  std::string moreRequest;
  Put(moreRequest, kUpdateRequest, 1);
  Put(moreRequest, 1, 1);  // incremental
  Put(moreRequest, 0, 4);
  // An area of one pixel keeps the picture data that comes along small.
  Put(moreRequest, 1, 2), Put(moreRequest, 1, 2);
  for (int update = 0; update < 50; ++update) {
    // The server sends an update only when asked, so each turn asks again.
    vnc.Write(moreRequest);
    // Another message cannot be skipped, as its length is not known here.
    if (const uint8_t type = vnc.U8(); type != kFramebufferUpdate) {
      throw DriverError("the bench's Xvnc sent message " + std::to_string(type));
    }
    vnc.U8();
    for (uint16_t rectangles = vnc.U16(); rectangles > 0; --rectangles) {
      const uint16_t x = vnc.U16(), y = vnc.U16(), width = vnc.U16(), height = vnc.U16();
      const auto encoding = static_cast<int32_t>(vnc.U32());
      if (encoding == 0) {
        // Raw pixels are read only to reach the next rectangle.
        vnc.Read(static_cast<size_t>(width) * height * bytesPerPixel);
      } else if (encoding == kExtendedDesktopSize) {
        const uint8_t screens = vnc.U8();
        // Three bytes of padding and 16 for each screen: 35 for two screens.
        vnc.Read(3 + 16 * static_cast<size_t>(screens));
        // An announcement for another reason is read past. In the answer to this client, y carries
        // the status.
        if (x == kReasonThisClient) return y;
      } else {
        throw DriverError("the bench's Xvnc sent encoding " + std::to_string(encoding));
      }
    }
  }
  throw DriverError("the bench's Xvnc never answered the new displays");
}

bool SeenAsMonitors(const std::vector<RECT>& displays) {
  const std::vector<toolkit::Screen::Monitor> monitors = toolkit::Screen::Monitors();
  if (monitors.size() != displays.size()) return false;
  // The order does not matter. With equal counts and no display given twice, finding each one
  // means that there is no other monitor.
  return std::all_of(displays.begin(), displays.end(), [&](const RECT& display) {
    return std::any_of(monitors.begin(), monitors.end(),
                       [&](const toolkit::Screen::Monitor& monitor) { return EqualRect(&monitor.bounds, &display); });
  });
}

std::string Described(const std::vector<RECT>& displays) {
  std::string text;
  for (const RECT& display : displays) text += (text.empty() ? "" : " ") + testing_support::Describe(display);
  return text;
}

}  // namespace

void PlugIn(const std::vector<RECT>& displays) {
  // Declared before the connection and so destroyed after it: the socket is closed while Winsock
  // is still up.
  const WinsockStarted winsock;
  Connection vnc(BenchPort());
  const int bytesPerPixel = Greet(vnc);
  std::string encodings;
  Put(encodings, kSetEncodings, 1);
  Put(encodings, 0, 1);
  Put(encodings, 1, 2);
  // Sent before the layout, since the answer comes as a rectangle of this encoding.
  Put(encodings, static_cast<uint32_t>(kExtendedDesktopSize), 4);
  vnc.Write(encodings);
  LONG width = 0, height = 0;
  // The framebuffer must reach the farthest right and bottom edges: (0,0)-(1024,768) with
  // (1024,0)-(1824,600) needs 1824x768. Coordinates travel as unsigned 16-bit numbers, so none may
  // be negative.
  for (const RECT& display : displays) width = std::max(width, display.right), height = std::max(height, display.bottom);
  std::string layout;
  Put(layout, kSetDesktopSize, 1);
  Put(layout, 0, 1);
  Put(layout, static_cast<uint32_t>(width), 2);
  Put(layout, static_cast<uint32_t>(height), 2);
  Put(layout, static_cast<uint32_t>(displays.size()), 1);
  Put(layout, 0, 1);
  uint32_t id = 0;
  for (const RECT& display : displays) {
    // Ids count from 1, so they are distinct within a layout.
    Put(layout, ++id, 4);
    Put(layout, static_cast<uint32_t>(display.left), 2), Put(layout, static_cast<uint32_t>(display.top), 2);
    Put(layout, static_cast<uint32_t>(display.right - display.left), 2);
    Put(layout, static_cast<uint32_t>(display.bottom - display.top), 2);
    Put(layout, 0, 4);  // flags
  }
  vnc.Write(layout);
  if (const uint16_t status = AnswerToLayout(vnc, bytesPerPixel); status != 0) {
    throw DriverError("the bench's Xvnc refused the displays " + Described(displays) + ": status " +
                      std::to_string(status));
  }
  // The server's consent is not enough: the monitors may follow later, so they are polled.
  e2e::WaitUntil([&] { return SeenAsMonitors(displays); },
                 [&] { return "the displays " + Described(displays) + " seen as this program's monitors"; });
}

DisplaysPlugged::~DisplaysPlugged() {
  // An exception leaving a destructor would end the whole test program, so it becomes a failure of
  // the current test.
  try {
    PlugIn({kPrimary});
  } catch (const std::exception& error) {
    ADD_FAILURE() << "the bench's displays not put back: " << error.what();
  }
}

}  // namespace plugged_displays
