/*
 * The guard of every exported function of the XML library: whatever is
 * thrown inside becomes a status entry, never an exception in a C caller.
 */
#ifndef QZXML_CORE_ENTRY_GUARD_H
#define QZXML_CORE_ENTRY_GUARD_H

#include <new>

#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "core/xml_common.h"
#include "qzapi_status.h"

namespace qz::xml {

/* Adds (error, number, the message of an XML exception of the reader). */
int AddReaderException(QZStatusList *status, int number,
                       const XERCES_CPP_NAMESPACE::XMLException &exception);

/* Runs `body`; a QZXMLException adds its own number and message, an XML
 * exception of the reader `readerNumber` with its message, anything else
 * `readerNumber` (300 for memory). `cleanup` runs after a throw. */
template <typename Body, typename Cleanup>
int GuardCall(QZStatusList *status, int readerNumber, Body body, Cleanup cleanup) {
  try {
    return body();
  } catch (QZXMLException &e) {
    cleanup();
    if (status == nullptr) return QZ_RETURN_ERROR;
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, e.GetErrorNumber(), e.GetErrorMsg());
  } catch (const XERCES_CPP_NAMESPACE::XMLException &e) {
    cleanup();
    if (status == nullptr) return QZ_RETURN_ERROR;
    return AddReaderException(status, readerNumber, e);
  } catch (const std::bad_alloc &) {
    cleanup();
    if (status == nullptr) return QZ_RETURN_ERROR;
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_ALLOCATION_FAILED, "");
  } catch (...) {
    cleanup();
    if (status == nullptr) return QZ_RETURN_ERROR;
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, readerNumber, "");
  }
}

template <typename Body>
int GuardCall(QZStatusList *status, int readerNumber, Body body) {
  return GuardCall(status, readerNumber, body, [] {});
}

/* For the void release routines: nothing escapes. */
template <typename Body>
void GuardRelease(Body body) {
  try {
    body();
  } catch (...) {
  }
}

}  // namespace qz::xml

#endif
