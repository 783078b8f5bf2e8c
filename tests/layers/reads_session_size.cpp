/*
 * A library that shares no session code taking the size of the session's
 * block. The layers check is fed this file as a source of the in-server
 * and XML libraries' folders and must refuse it. Never compiled.
 */
#include "session/session_records.h"

unsigned long SessionBlockSize() { return sizeof(SessionControlBlock); }
