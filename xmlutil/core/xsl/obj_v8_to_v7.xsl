<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:qzs="urn:tavrin:schemas:qzs">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes" omit-xml-declaration="yes"/>
  <!-- Version 7 has no sample server, form or guide, no archive of forms and
       no option of change-field actions. -->
  <xsl:template match="//qzs:activeLink/qzs:ifActions/qzs:action/qzs:setFields | //qzs:activeLink/qzs:elseActions/qzs:action/qzs:setFields | //qzs:filter/qzs:ifActions/qzs:action/qzs:setFields | //qzs:filter/qzs:elseActions/qzs:action/qzs:setFields | //qzs:escalation/qzs:ifActions/qzs:action/qzs:setFields | //qzs:escalation/qzs:elseActions/qzs:action/qzs:setFields">
    <xsl:apply-templates select="qzs:setFieldList"/>
  </xsl:template>
  <xsl:template match="//qzs:activeLink/qzs:ifActions/qzs:action/qzs:pushFields | //qzs:activeLink/qzs:elseActions/qzs:action/qzs:pushFields | //qzs:filter/qzs:ifActions/qzs:action/qzs:pushFields | //qzs:filter/qzs:elseActions/qzs:action/qzs:pushFields | //qzs:escalation/qzs:ifActions/qzs:action/qzs:pushFields | //qzs:escalation/qzs:elseActions/qzs:action/qzs:pushFields">
    <xsl:apply-templates select="qzs:pushFieldList"/>
  </xsl:template>
  <xsl:template match="//qzs:activeLink/qzs:ifActions/qzs:action/qzs:callGuide/qzs:sampleServer | //qzs:activeLink/qzs:elseActions/qzs:action/qzs:callGuide/qzs:sampleServer | //qzs:filter/qzs:ifActions/qzs:action/qzs:callGuide/qzs:sampleServer | //qzs:filter/qzs:elseActions/qzs:action/qzs:callGuide/qzs:sampleServer | //qzs:escalation/qzs:ifActions/qzs:action/qzs:callGuide/qzs:sampleServer | //qzs:escalation/qzs:elseActions/qzs:action/qzs:callGuide/qzs:sampleServer | //qzs:activeLink/qzs:ifActions/qzs:action/qzs:callGuide/qzs:sampleGuide | //qzs:activeLink/qzs:elseActions/qzs:action/qzs:callGuide/qzs:sampleGuide | //qzs:filter/qzs:ifActions/qzs:action/qzs:callGuide/qzs:sampleGuide | //qzs:filter/qzs:elseActions/qzs:action/qzs:callGuide/qzs:sampleGuide | //qzs:escalation/qzs:ifActions/qzs:action/qzs:callGuide/qzs:sampleGuide | //qzs:escalation/qzs:elseActions/qzs:action/qzs:callGuide/qzs:sampleGuide"/>
  <xsl:template match="//qzs:menu[@xsi:type='queryMenu']/qzs:sampleServer | //qzs:menu[@xsi:type='queryMenu']/qzs:sampleForm"/>
  <xsl:template match="//qzs:form/qzs:fields/qzs:field/qzs:definition[@xsi:type='table']/qzs:limits/qzs:sampleServer | //qzs:form/qzs:fields/qzs:field/qzs:definition[@xsi:type='table']/qzs:limits/qzs:sampleForm"/>
  <xsl:template match="//qzs:form/qzs:archive"/>
  <xsl:template match="//qzs:activeLink/qzs:ifActions/qzs:action/qzs:changeField/qzs:option | //qzs:activeLink/qzs:elseActions/qzs:action/qzs:changeField/qzs:option | //qzs:filter/qzs:ifActions/qzs:action/qzs:changeField/qzs:option | //qzs:filter/qzs:elseActions/qzs:action/qzs:changeField/qzs:option | //qzs:escalation/qzs:ifActions/qzs:action/qzs:changeField/qzs:option | //qzs:escalation/qzs:elseActions/qzs:action/qzs:changeField/qzs:option"/>
  <!-- Everything else is copied unchanged. -->
  <xsl:template match="node() | @*">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()"/>
    </xsl:copy>
  </xsl:template>
</xsl:stylesheet>
