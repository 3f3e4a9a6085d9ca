#pragma once
// The process's memory: its settings, made once at program start before any
// window exists (they reach every allocation of the process, its threads'
// included), and the one place that gives freed memory back to the system.

// Blocks of a megabyte and more (a pane's text and its table of line starts,
// which grow by copies) are taken from the system and given back to it once
// freed, and a megabyte free at the heap's end goes back too. Calling it
// again changes nothing.
void ReglageMemoire();

// Gives back to the system what the heaps hold free, the pools of ended
// threads included (a load's reading thread leaves a few megabytes in its
// own, which glibc never gives back by itself).
void RendMemoireLibre();
