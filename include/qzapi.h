/*
 * Umbrella header of the client API: every public type and routine of the
 * kit. C99 and C++ compatible.
 *
 * The status list of a call. Every call that reports takes a QZStatusList
 * as its last argument and returns the highest message type it holds
 * afterwards (0 OK, 1 warning, 2 error, 3 fatal); a null list pointer
 * returns 4 and nothing else is touched (QZTermination answers 0). What a
 * call does with the list it is given comes in two families:
 *
 * - The calls that reach the server (qzapi_calls.h, the client-side
 *   services built on them such as QZExpandCharMenu, the session variables,
 *   QZCancel, QZGetEntryBlock), the XML calls (qzapi_xml.h) and the session
 *   calls (qzapi_session.h: QZInitialization, QZInitializationWithLogs,
 *   QZTermination, QZGetServerInfo, QZSetServerPort,
 *   QZCloseNetworkConnections, QZStartRecording, QZStopRecording,
 *   QZSetImpersonatedUser, the char-set queries, the user-name and
 *   authentication sources, QZInitApiSourceGuid) release what the list
 *   holds (FreeQZStatusList) and start it empty, then add their own
 *   entries. A list may therefore be passed from call to call without being
 *   released in between; it must hold nothing ({0, NULL}) or what an
 *   earlier call left in it, never uninitialised memory. The caller
 *   releases it after the last call.
 * - The validators (qzapi_validate.h, qzapi_validate_actions.h) and the
 *   status-list routines (qzapi_status.h) add to the list as it is and never
 *   empty it, so that one list gathers the reports of several checks.
 */
#ifndef QZAPI_H
#define QZAPI_H

#include "qzapi_types.h"
#include "qzapi_qual.h"
#include "qzapi_defs.h"
#include "qzapi_entry.h"
#include "qzapi_status.h"
#include "qzapi_crypto.h"
#include "qzapi_date.h"
#include "qzapi_calls.h"
#include "qzapi_validate.h"
#include "qzapi_validate_actions.h"
#include "qzapi_qualparse.h"
#include "qzapi_textform.h"
#include "qzapi_session.h"
#include "qzapi_xml.h"

#endif /* QZAPI_H */
