package com.vexo.qzsys.api;

/** Stand-in: the limits of a field. */
public class FieldLimit {}
