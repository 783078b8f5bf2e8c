// The shared client library is assembled from the subsystem libraries.
