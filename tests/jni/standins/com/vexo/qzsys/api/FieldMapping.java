package com.vexo.qzsys.api;

/** Stand-in: the mapping of a join or view field. */
public class FieldMapping {}
