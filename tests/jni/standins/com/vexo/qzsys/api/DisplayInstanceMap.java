package com.vexo.qzsys.api;

/** Stand-in: the display instances of a field. */
public class DisplayInstanceMap {}
