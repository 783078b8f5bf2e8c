<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:qzs="urn:tavrin:schemas:qzs"
    xmlns="urn:tavrin:schemas:qzs" exclude-result-prefixes="qzs">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes" omit-xml-declaration="yes"/>
  <!-- Given a marker, the elements the mapping adds carry it, so that a
       reader of the result can tell them from the caller's own. -->
  <xsl:param name="added"/>
  <xsl:template name="added">
    <xsl:if test="$added != ''">
      <xsl:attribute name="qzMappingAdded"><xsl:value-of select="$added"/></xsl:attribute>
    </xsl:if>
  </xsl:template>
  <!-- Version 9 added blind and carbon copies to the notify action of filters. -->
  <xsl:template match="//qzs:filter/qzs:ifActions/qzs:action/qzs:notify">
    <notify>
      <xsl:apply-templates select="@* | *"/>
      <bcc><xsl:call-template name="added"/></bcc>
      <cc><xsl:call-template name="added"/></cc>
    </notify>
  </xsl:template>
  <!-- Everything else is copied unchanged. -->
  <xsl:template match="node() | @*">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()"/>
    </xsl:copy>
  </xsl:template>
</xsl:stylesheet>
