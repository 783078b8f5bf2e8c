<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:qzs="urn:tavrin:schemas:qzs"
    xmlns="urn:tavrin:schemas:qzs" exclude-result-prefixes="qzs">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes" omit-xml-declaration="yes"/>
  <!-- Version 8 added sample server and form or guide to set-fields, push-fields
       and call-guide actions, query menus and table fields. -->
  <xsl:template match="//qzs:activeLink/qzs:ifActions/qzs:action/qzs:setFieldList | //qzs:activeLink/qzs:elseActions/qzs:action/qzs:setFieldList | //qzs:filter/qzs:ifActions/qzs:action/qzs:setFieldList | //qzs:filter/qzs:elseActions/qzs:action/qzs:setFieldList | //qzs:escalation/qzs:ifActions/qzs:action/qzs:setFieldList | //qzs:escalation/qzs:elseActions/qzs:action/qzs:setFieldList">
    <setFields>
      <setFieldList>
        <xsl:apply-templates select="@* | *"/>
      </setFieldList>
      <sampleServer/>
      <sampleForm/>
    </setFields>
  </xsl:template>
  <xsl:template match="//qzs:activeLink/qzs:ifActions/qzs:action/qzs:pushFieldList | //qzs:activeLink/qzs:elseActions/qzs:action/qzs:pushFieldList | //qzs:filter/qzs:ifActions/qzs:action/qzs:pushFieldList | //qzs:filter/qzs:elseActions/qzs:action/qzs:pushFieldList | //qzs:escalation/qzs:ifActions/qzs:action/qzs:pushFieldList | //qzs:escalation/qzs:elseActions/qzs:action/qzs:pushFieldList">
    <pushFields>
      <pushFieldList>
        <xsl:apply-templates select="@* | *"/>
      </pushFieldList>
      <sampleServer/>
      <sampleForm/>
    </pushFields>
  </xsl:template>
  <xsl:template match="//qzs:activeLink/qzs:ifActions/qzs:action/qzs:callGuide | //qzs:activeLink/qzs:elseActions/qzs:action/qzs:callGuide | //qzs:filter/qzs:ifActions/qzs:action/qzs:callGuide | //qzs:filter/qzs:elseActions/qzs:action/qzs:callGuide | //qzs:escalation/qzs:ifActions/qzs:action/qzs:callGuide | //qzs:escalation/qzs:elseActions/qzs:action/qzs:callGuide">
    <callGuide>
      <xsl:apply-templates select="@* | *"/>
      <sampleServer/>
      <sampleGuide/>
    </callGuide>
  </xsl:template>
  <xsl:template match="//qzs:menu[@xsi:type='queryMenu']">
    <menu>
      <xsl:apply-templates select="@* | *"/>
      <sampleServer/>
      <sampleForm/>
    </menu>
  </xsl:template>
  <xsl:template match="//qzs:form/qzs:fields/qzs:field/qzs:definition[@xsi:type='table']/qzs:limits">
    <limits>
      <xsl:apply-templates select="@* | *"/>
      <sampleServer/>
      <sampleForm/>
    </limits>
  </xsl:template>
  <!-- Everything else is copied unchanged. -->
  <xsl:template match="node() | @*">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()"/>
    </xsl:copy>
  </xsl:template>
</xsl:stylesheet>
