<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:qzs="urn:tavrin:schemas:qzs">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes" omit-xml-declaration="yes"/>
  <!-- Version 10 has no error handler of active links, no service action of
       filters and escalations and no polling of distributed pools. -->
  <xsl:template match="//qzs:activeLink/qzs:errorHandlerOptions"/>
  <xsl:template match="//qzs:activeLink/qzs:errorHandlerName"/>
  <!-- A service action is dropped together with its action element, and an
       action list that held nothing else goes with it: an empty action or
       action list is not a valid definition. -->
  <xsl:template match="//qzs:filter/qzs:ifActions[not(qzs:action[not(qzs:svcAction and count(*) = 1)])]"/>
  <xsl:template match="//qzs:filter/qzs:ifActions/qzs:action[qzs:svcAction and count(*) = 1]"/>
  <xsl:template match="//qzs:filter/qzs:ifActions/qzs:action/qzs:svcAction"/>
  <xsl:template match="//qzs:filter/qzs:elseActions[not(qzs:action[not(qzs:svcAction and count(*) = 1)])]"/>
  <xsl:template match="//qzs:filter/qzs:elseActions/qzs:action[qzs:svcAction and count(*) = 1]"/>
  <xsl:template match="//qzs:filter/qzs:elseActions/qzs:action/qzs:svcAction"/>
  <xsl:template match="//qzs:escalation/qzs:ifActions[not(qzs:action[not(qzs:svcAction and count(*) = 1)])]"/>
  <xsl:template match="//qzs:escalation/qzs:ifActions/qzs:action[qzs:svcAction and count(*) = 1]"/>
  <xsl:template match="//qzs:escalation/qzs:ifActions/qzs:action/qzs:svcAction"/>
  <xsl:template match="//qzs:escalation/qzs:elseActions[not(qzs:action[not(qzs:svcAction and count(*) = 1)])]"/>
  <xsl:template match="//qzs:escalation/qzs:elseActions/qzs:action[qzs:svcAction and count(*) = 1]"/>
  <xsl:template match="//qzs:escalation/qzs:elseActions/qzs:action/qzs:svcAction"/>
  <xsl:template match="//qzs:distributedPool/qzs:polling"/>
  <xsl:template match="//qzs:distributedPool/qzs:pollingInterval"/>
  <!-- Everything else is copied unchanged. -->
  <xsl:template match="node() | @*">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()"/>
    </xsl:copy>
  </xsl:template>
</xsl:stylesheet>
