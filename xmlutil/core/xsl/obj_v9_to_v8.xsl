<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:qzs="urn:tavrin:schemas:qzs">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes" omit-xml-declaration="yes"/>
  <!-- Version 8 has no blind and carbon copies in the notify action of filters. -->
  <xsl:template match="//qzs:filter/qzs:ifActions/qzs:action/qzs:notify/qzs:bcc"/>
  <xsl:template match="//qzs:filter/qzs:ifActions/qzs:action/qzs:notify/qzs:cc"/>
  <!-- Everything else is copied unchanged. -->
  <xsl:template match="node() | @*">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()"/>
    </xsl:copy>
  </xsl:template>
</xsl:stylesheet>
