// Placeholder until the number texts are written.
