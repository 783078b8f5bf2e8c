/*
 * The stand-in's XML entry procedures (119-122, 153): each keeps the texts
 * its request carried, with the input document also decrypted under the
 * library's key text, and answers a configured output document.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_XML_H
#define QZ_TESTS_SERVER_STANDIN_XML_H

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

class StandIn;

constexpr int32_t kStandinXmlNotMapped = 9109;

struct XmlServing {
  std::mutex lock;
  std::string outputDoc; /* answered by create, set, get and service */
  /* When set, every XML entry call is refused with this text (message
   * kStandinXmlNotMapped) and answers no document: the stand-in program
   * maps no XML documents to entries, and says so. */
  std::string refusal;
  /* The last request: procedure, each text as sent ("<null>" for none),
   * and the input document decrypted ("<fails>" when it does not). */
  uint32_t procedure = 0;
  std::map<std::string, std::string> texts;
  std::string clearInput;
};

void ServeXmlCalls(StandIn &server, XmlServing &serving);

}  // namespace standin

#endif
