/*
 * What the entry writes prepare before their field values leave the client:
 * attachments read from files or memory and compressed into the working
 * copy, and the protected forms of the password fields 102 and 123. The
 * working copy and the password list are wire lists; the caller's list is
 * never changed.
 */
#ifndef QZ_CALLS_ENTRY_VALUES_H
#define QZ_CALLS_ENTRY_VALUES_H

#include "qzapi_types.h"
#include "wire/wire_value.h"

namespace qz::calls {

/* Field ids whose values travel protected. */
constexpr QZInternalId kUserPasswordField = 102;
constexpr QZInternalId kEncryptedTextField = 123;

/* Loads one attachment of the caller's pair into the working copy's pair:
 * 0, or the list's highest type after adding an ERROR. Pairs that are not
 * attachments give 0 untouched. */
int LoadAttachIntoFieldValue(const QZFieldValueStruct *caller, QzFieldValueStruct *copy,
                             QZStatusList *status);
/* Every pair in order; the first non-zero result. Null lists give 0. */
int LoadAttachIntoFieldList(const QZFieldValueList *caller, QzFieldValueList *copy,
                            QZStatusList *status);

/* Test hook: called with the file name after a file's size is taken and
 * before its bytes are read (null: none). */
void SetAttachReadHookForTest(void (*hook)(const char *name));

/* Builds the password list when the working copy holds field 102 or 123:
 * 0 when done or not needed (the list then stays empty), 4 without a
 * status list, 2 without a working copy or password list, else the list's
 * highest type after adding an ERROR (the password list is then released). */
int PreparePasswordFieldValues(const QzFieldValueList *copy, QZControlStruct *control,
                               QzFieldValueList *passwords, QZStatusList *status);
/* Frees the texts the password list owns and its array. */
void FreePasswordFieldValues(QzFieldValueList *passwords, bool freeItself);

/* True when a field-102 text already has the form of a password hash (the
 * 28 Base64 characters of the salted digest), so it goes out unchanged. */
bool HasPasswordHashForm(const char *text);

}  // namespace qz::calls

#endif
