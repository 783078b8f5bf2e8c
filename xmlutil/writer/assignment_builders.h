/*
 * Builders of assignments: where a field's new value comes from (a value,
 * a field of another form, a process, arithmetic, a function, DDE, SQL or
 * a filter-API service), and the field/assignment and push-fields pairs
 * the action builders wrap.
 */
#ifndef QZXML_WRITER_ASSIGNMENT_BUILDERS_H
#define QZXML_WRITER_ASSIGNMENT_BUILDERS_H

#include "writer/value_builders.h"

extern "C" {
QZ_EXPORT int CreateAssignmentNode(DOMDocument &document, DOMElement &parent,
                                   const QZAssignStruct *assign);
QZ_EXPORT int CreateFieldAssignNode(DOMDocument &document, DOMElement &parent,
                                    const QZFieldAssignStruct *pair);
QZ_EXPORT int CreatePushFieldNode(DOMDocument &document, DOMElement &parent,
                                  const QZPushFieldsStruct *pair);
QZ_EXPORT int CreateAssignFieldNode(DOMDocument &document, DOMElement &parent,
                                    const QZAssignFieldStruct *field);
QZ_EXPORT int CreateArithOpAssignNode(DOMDocument &document, DOMElement &parent,
                                      const QZArithOpAssignStruct *arith);
QZ_EXPORT int CreateFunctionAssignNode(DOMDocument &document, DOMElement &parent,
                                       const QZFunctionAssignStruct *function);
QZ_EXPORT int CreateDDENode(DOMDocument &document, DOMElement &parent, const QZDDEStruct *dde);
QZ_EXPORT int CreateAssignSQLNode(DOMDocument &document, DOMElement &parent,
                                  const QZAssignSQLStruct *sql);
QZ_EXPORT int CreateFilterApiNode(DOMDocument &document, DOMElement &parent,
                                  const QZAssignFilterApiStruct *filterApi);
}

namespace qz::xml {

/* The builders with the element depth of `parent` given. */
int AssignmentAt(DOMDocument &document, DOMElement &parent, int depth,
                 const QZAssignStruct *assign);
int AssignFieldAt(DOMDocument &document, DOMElement &parent, int depth,
                  const QZAssignFieldStruct *field);

}  // namespace qz::xml

#endif
