/*
 * Mapping of documents of older versions (qzDocVersion 10 and below) up to
 * version 11 before they are read.
 */
#ifndef QZXML_CORE_VERSION_MAPPING_H
#define QZXML_CORE_VERSION_MAPPING_H

#include <xalanc/XalanTransformer/XalanTransformer.hpp>

#include "qzxml.h"

/* Maps `document` of version `version` to an in-memory document in
 * `mapped` (released by the caller): 0, or the status code of the entry
 * added. */
int ForwardMapXMLOutput(XALAN_CPP_NAMESPACE::XalanTransformer *transformer, unsigned int version,
                        const QZXMLInputDoc *document, QZXMLInputDoc *mapped,
                        QZStatusList *status);

#endif
