package com.vexo.qzsys.api;

/** Stand-in: a log sink of a user context. */
public interface IQZServerLogInterface {}
