#pragma once
// The process's memory settings, made once at program start before any
// window exists: they reach every allocation of the process, its threads'
// included.

// Blocks of a megabyte and more (a pane's text and its table of line starts,
// which grow by copies) are taken from the system and given back to it once
// freed, and a megabyte free at the heap's end goes back too. Calling it
// again changes nothing.
void ReglageMemoire();
