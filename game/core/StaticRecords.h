// Puts every static record of the game back to its process-start value, for a fresh start in
// tests (the process itself starts with these values anyway).
#pragma once

void ResetStaticRecords();
