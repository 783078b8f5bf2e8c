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
  <!-- Version 8 added sample server and form or guide to set-fields, push-fields
       and call-guide actions, query menus and table fields. -->
  <xsl:template match="//qzs:activeLink/qzs:ifActions/qzs:action/qzs:setFieldList | //qzs:activeLink/qzs:elseActions/qzs:action/qzs:setFieldList | //qzs:filter/qzs:ifActions/qzs:action/qzs:setFieldList | //qzs:filter/qzs:elseActions/qzs:action/qzs:setFieldList | //qzs:escalation/qzs:ifActions/qzs:action/qzs:setFieldList | //qzs:escalation/qzs:elseActions/qzs:action/qzs:setFieldList">
    <setFields>
      <xsl:call-template name="added"/>
      <setFieldList>
        <xsl:apply-templates select="@* | *"/>
      </setFieldList>
      <sampleServer><xsl:call-template name="added"/></sampleServer>
      <sampleForm><xsl:call-template name="added"/></sampleForm>
    </setFields>
  </xsl:template>
  <xsl:template match="//qzs:activeLink/qzs:ifActions/qzs:action/qzs:pushFieldList | //qzs:activeLink/qzs:elseActions/qzs:action/qzs:pushFieldList | //qzs:filter/qzs:ifActions/qzs:action/qzs:pushFieldList | //qzs:filter/qzs:elseActions/qzs:action/qzs:pushFieldList | //qzs:escalation/qzs:ifActions/qzs:action/qzs:pushFieldList | //qzs:escalation/qzs:elseActions/qzs:action/qzs:pushFieldList">
    <pushFields>
      <xsl:call-template name="added"/>
      <pushFieldList>
        <xsl:apply-templates select="@* | *"/>
      </pushFieldList>
      <sampleServer><xsl:call-template name="added"/></sampleServer>
      <sampleForm><xsl:call-template name="added"/></sampleForm>
    </pushFields>
  </xsl:template>
  <xsl:template match="//qzs:activeLink/qzs:ifActions/qzs:action/qzs:callGuide | //qzs:activeLink/qzs:elseActions/qzs:action/qzs:callGuide | //qzs:filter/qzs:ifActions/qzs:action/qzs:callGuide | //qzs:filter/qzs:elseActions/qzs:action/qzs:callGuide | //qzs:escalation/qzs:ifActions/qzs:action/qzs:callGuide | //qzs:escalation/qzs:elseActions/qzs:action/qzs:callGuide">
    <callGuide>
      <xsl:apply-templates select="@* | *"/>
      <sampleServer><xsl:call-template name="added"/></sampleServer>
      <sampleGuide><xsl:call-template name="added"/></sampleGuide>
    </callGuide>
  </xsl:template>
  <xsl:template match="//qzs:menu[@xsi:type='queryMenu']">
    <menu>
      <xsl:apply-templates select="@* | *"/>
      <sampleServer><xsl:call-template name="added"/></sampleServer>
      <sampleForm><xsl:call-template name="added"/></sampleForm>
    </menu>
  </xsl:template>
  <xsl:template match="//qzs:form/qzs:fields/qzs:field/qzs:definition[@xsi:type='table']/qzs:limits">
    <limits>
      <xsl:apply-templates select="@* | *"/>
      <sampleServer><xsl:call-template name="added"/></sampleServer>
      <sampleForm><xsl:call-template name="added"/></sampleForm>
    </limits>
  </xsl:template>
  <!-- Everything else is copied unchanged. -->
  <xsl:template match="node() | @*">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()"/>
    </xsl:copy>
  </xsl:template>
</xsl:stylesheet>
