/*
 * Builders of the shared value forms: typed values, search conditions and
 * their operands and arithmetic, COM values, query values, the match
 * options of assignments and result-list fields. Every keyword comes from
 * the keyword lists the readers use; a code outside its list is refused
 * (8943) rather than written as a text the readers would not take back.
 */
#ifndef QZXML_WRITER_VALUE_BUILDERS_H
#define QZXML_WRITER_VALUE_BUILDERS_H

#include "core/handler_utils.h"
#include "writer/element_builders.h"

extern "C" {
QZ_EXPORT int CreateCoordListNode(DOMDocument &document, DOMElement &parent,
                                  const QZCoordList *coords);
QZ_EXPORT int CreateCOMValueNode(DOMDocument &document, DOMElement &parent,
                                 const QZCOMValueStruct *value);
QZ_EXPORT int CreateQualifierNode(DOMDocument *document, DOMElement *parent,
                                  const QZQualifierStruct *qualifier);
QZ_EXPORT int CreateFieldValueOrArithNode(DOMDocument &document, DOMElement &parent,
                                          const QZFieldValueOrArithStruct *operand);
QZ_EXPORT int CreateArithOpNode(DOMDocument &document, DOMElement &parent,
                                const QZArithOpStruct *arith);
QZ_EXPORT int CreateCurrencyPart(DOMDocument &document, DOMElement &parent, QZULong32 tag,
                                 const QZCurrencyPartStruct *part);
QZ_EXPORT int CreateStatHistoryNode(DOMDocument &document, DOMElement &parent,
                                    const QZStatHistoryValue *history);
QZ_EXPORT int CreateQueryValueNode(DOMDocument &document, DOMElement &parent,
                                   const QZQueryValueStruct *query);
QZ_EXPORT int CreateNoMatchOptionTextNode(DOMDocument &document, DOMElement &element,
                                          QZULong32 code);
QZ_EXPORT int CreateMultipleMatchOptionTextNode(DOMDocument &document, DOMElement &element,
                                                QZULong32 code);
QZ_EXPORT int CreateEntryListFieldListNode(DOMDocument &document, DOMElement &element,
                                           const QZEntryListFieldList *fields);
}

namespace qz::xml {

/* The deepest element a written document may hold: the readers keep one
 * handler per open element, at most QZXML_MAX_ELEMENT_RECUSION of them
 * with the document's own. */
constexpr int kDeepestElement = QZXML_MAX_ELEMENT_RECUSION - 2;
/* Conditions and operands are bounded as the readers bound them: by the
 * handlers open, not by elements. A "not", the "left" or "right" of an
 * "and" or "or", a relational or arithmetic operation and each operand
 * holding more than a field id or variable each take one handler, so an
 * "and" of two elements costs one level and an arithmetic one two. Their
 * `depth` is the handlers open while the parent element is read (its
 * element depth where it starts); what would need more than
 * QZXML_MAX_ELEMENT_RECUSION is refused (8941), as the readers refuse it. */
constexpr int kDeepestHandler = QZXML_MAX_ELEMENT_RECUSION;
/* The arithmetic and relational parts of the operator list. */
constexpr const char *kFirstArithmetic = "add";
constexpr const char *kFirstRelational = "equal";

/* The depth of `element` in its document (the document element is 1). */
int ElementDepth(const DOMElement &element);

/* The keyword of `value` in the list `type` (or in its part from
 * `firstOfPart` up to `endOfPart`), as an element: 0, or 8943 when the
 * list has no keyword for it. */
int AppendKeywordElement(DOMDocument &document, DOMElement &parent, const char *name,
                         ENUM_VALUE_TYPE type, long long value, const char *firstOfPart = nullptr,
                         const char *endOfPart = nullptr);

/* Texts of numbers in the document's own notation. */
const char *SignedText(char (&buffer)[24], long long value);
const char *UnsignedText(char (&buffer)[24], QZULong32 value);
/* A real in C notation with the fewest digits that read back exactly;
 * false for a value that is not finite. */
bool RealText(char (&buffer)[40], double value);

/* The builders with the element depth of `parent` given, for callers that
 * track it themselves (assignments and actions nest these forms). */
int QualifierAt(DOMDocument &document, DOMElement &parent, int depth,
                const QZQualifierStruct *qualifier);
int OperandAt(DOMDocument &document, DOMElement &parent, int depth,
              const QZFieldValueOrArithStruct *operand);

}  // namespace qz::xml

#endif
