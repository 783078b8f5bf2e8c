/* A file of the unnamed-files check. */
