package com.vexo.qzsys.api;

/** Stand-in: change flags of a definition object. */
public class ObjectBaseCriteria {}
