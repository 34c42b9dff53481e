// The driver: command line, backends, script driver and autoplay.
