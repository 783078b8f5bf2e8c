package com.vexo.qzsys.api;

/** Stand-in: logging settings of a user context. */
public class LoggingInfo {}
