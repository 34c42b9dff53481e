// Game content registration lives here.
