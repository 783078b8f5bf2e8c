package com.vexo.qzsys.api;

/** Stand-in: a relational operation of a qualification. */
public class RelationalOperationInfo implements IQZQualifierOperand {}
