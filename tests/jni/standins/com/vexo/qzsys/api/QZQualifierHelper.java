package com.vexo.qzsys.api;

/** Stand-in (optional class): home of the qualification parser's native. */
public class QZQualifierHelper {}
