/*
 * The eight stylesheets that map definitions documents between versions
 * 7 and 11 (sources in core/xsl/, embedded at build time).
 */
#ifndef QZXML_CORE_XSL_SHEETS_H
#define QZXML_CORE_XSL_SHEETS_H

extern const char strQZXMLObjV7toV8xsl[];
extern const char strQZXMLObjV8toV9xsl[];
extern const char strQZXMLObjV9toV10xsl[];
extern const char strQZXMLObjV10toV11xsl[];
extern const char strQZXMLObjV11toV10xsl[];
extern const char strQZXMLObjV10toV9xsl[];
extern const char strQZXMLObjV9toV8xsl[];
extern const char strQZXMLObjV8toV7xsl[];

#endif
