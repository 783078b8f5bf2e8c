/*
 * In-place rewrites of qualification operands shared by the validators:
 * an operand that the check replaces by a plain field reference releases
 * what it owned first, so the caller's later release frees nothing twice and
 * leaks nothing.
 */
#ifndef QZ_STRUCTS_VALIDATE_OPERAND_H
#define QZ_STRUCTS_VALIDATE_OPERAND_H

#include "qzapi_qual.h"

namespace qz {
namespace validate {

/* Makes `operand` a QZ_FVA_FIELD operand. An operand that owns memory
 * (value, arithmetic, value set, query, currency part) is released and
 * refers to `fieldId`; any other keeps its union as it is and only changes
 * its tag, unless `setFieldId` is true. */
void ResetToField(QZFieldValueOrArithStruct *operand, QZInternalId fieldId, bool setFieldId = true);
void ResetToField(QZMultiSchemaFieldValueOrArithStruct *operand);

/* Operand rules shared by single-form and multi-form operands. */
bool IsFieldTag(QZULong32 tag);    /* carries a field id only: passes */
bool IsCurrencyTag(QZULong32 tag); /* 6, 54, 55, 56 */
/* 8733 without a part or with a part tag above 4; 8734 for a functional
 * currency whose code is not 3 bytes long. */
int CheckCurrencyPart(bool present, QZULong32 partTag, const char (&code)[4], QZStatusList *status);
/* 170 unless userOrTime is 1 or 2. */
int CheckStatHistory(QZULong32 userOrTime, QZStatusList *status);

}  // namespace validate
}  // namespace qz

#endif
