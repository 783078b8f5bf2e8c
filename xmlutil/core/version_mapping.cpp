/*
 * Version mapping of older documents. The stylesheets that map version 7
 * up to 11 are not part of this build yet: an older document is refused
 * with a clear status entry instead of being read as version 11.
 */
#include "core/version_mapping.h"

#include <cstdio>

#include "base/qz_messages.h"
#include "qzapi_status.h"

int ForwardMapXMLOutput(XALAN_CPP_NAMESPACE::XalanTransformer *, unsigned int version,
                        const QZXMLInputDoc *, QZXMLInputDoc *mapped, QZStatusList *status) {
  mapped->docType = 0;
  mapped->text = nullptr;
  char text[64];
  snprintf(text, sizeof(text), "qzDocVersion %u", version);
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_XML_CALL_NOT_BUILT, text);
}
