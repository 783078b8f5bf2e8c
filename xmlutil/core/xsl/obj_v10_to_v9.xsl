<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:qzs="urn:tavrin:schemas:qzs">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes" omit-xml-declaration="yes"/>
  <!-- Version 9 has no error handler of filters and no service action of
       active links. -->
  <xsl:template match="//qzs:filter/qzs:errorHandlerOptions"/>
  <xsl:template match="//qzs:filter/qzs:errorHandlerName"/>
  <!-- A service action is dropped together with its action element, and an
       action list that held nothing else goes with it: an empty action or
       action list is not a valid definition. -->
  <xsl:template match="//qzs:activeLink/qzs:ifActions[not(qzs:action[not(qzs:svcAction and count(*) = 1)])]"/>
  <xsl:template match="//qzs:activeLink/qzs:ifActions/qzs:action[qzs:svcAction and count(*) = 1]"/>
  <xsl:template match="//qzs:activeLink/qzs:ifActions/qzs:action/qzs:svcAction"/>
  <xsl:template match="//qzs:activeLink/qzs:elseActions[not(qzs:action[not(qzs:svcAction and count(*) = 1)])]"/>
  <xsl:template match="//qzs:activeLink/qzs:elseActions/qzs:action[qzs:svcAction and count(*) = 1]"/>
  <xsl:template match="//qzs:activeLink/qzs:elseActions/qzs:action/qzs:svcAction"/>
  <!-- Everything else is copied unchanged. -->
  <xsl:template match="node() | @*">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()"/>
    </xsl:copy>
  </xsl:template>
</xsl:stylesheet>
