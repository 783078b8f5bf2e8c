/*
 * The stand-in's alert procedures: an alert created as an entry (3), the
 * registration of a client for alert messages and its removal (102, 103),
 * the registered users (104) and the alert count (115), with what each
 * request carried kept in AlertServing; and the alert messages the server
 * pushes to a registered client, in both format versions, with or without
 * the "2059" prefix and its compressed body.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_ALERTS_H
#define QZ_TESTS_SERVER_STANDIN_ALERTS_H

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

class StandIn;

struct AlertRegistration {
  bool registering = true;
  std::string clientAddr;
  uint32_t clientPort = 0;
  uint32_t flags = 0;
  std::string serverAddr;
  std::string locale; /* the request header's locale */
};

struct AlertServing {
  std::mutex lock;
  /* Created alerts: the form, then "<field id>=<value>" per field in
   * order ("<id>=null" for a null value). */
  std::vector<std::string> createdSchemas;
  std::vector<std::vector<std::string>> createdFields;
  std::vector<AlertRegistration> registrations;
  std::vector<std::string> users = {"Demo", "Joe"};
  /* Alert counts: the qualification asked as text; the count answered is
   * `count`, or `count` + 1 for a request without qualification. */
  std::vector<std::string> countQualifiers;
  uint32_t count = 4;
};

/* Serves procedures 3, 102, 103, 104 and 115. */
void ServeAlertCalls(StandIn &server, AlertServing &serving);

/* What an alert message carries. */
struct AlertMessageFields {
  int version = 2;
  long timestamp = 1700000000;
  int sourceType = 1;
  int priority = 2;
  std::string text, sourceTag, serverName, formName, objectId, serverAddress;
};
/* The message the server pushes: the backslash-separated body (field 1 its
 * own length); `prefixed` puts "2059", the whole length and the body
 * compressed in front. */
std::string AlertMessage(const AlertMessageFields &fields, bool prefixed);
/* Pushes a message to a client listening on 127.0.0.1:`port` (one
 * connection, the bytes, then closed). False when it cannot be sent. */
bool PushAlert(uint16_t port, const std::string &message);

}  // namespace standin

#endif
