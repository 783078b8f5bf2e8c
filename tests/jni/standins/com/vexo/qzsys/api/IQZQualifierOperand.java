package com.vexo.qzsys.api;

/** Stand-in: an operand of a qualification node. */
public interface IQZQualifierOperand {}
