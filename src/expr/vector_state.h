#pragma once

// Code built for the wide vector registers that returns without clearing their upper halves
// leaves them marked in use (Qt's start-up does so on the machines measured). While they are,
// every switch between this program's plain SSE code and the library's AVX-encoded code (the
// fused multiply-add, sin, cos) costs the processor a save or restore of those halves: on the
// measured Xeon a product's rounding check went from about 2 ns to 120 ns. Clearing them once
// before a run of such calls removes the cost; it changes no value. The program clears them once
// its QApplication is built, and the engine's bulk evaluation and the interval machine before
// each run, in case something left them in use since.

namespace qv {

// Marks the upper halves of the vector registers unused, where the processor has them; does
// nothing elsewhere.
void ClearUpperVectorHalves();
// Whether the processor has those upper halves (AVX): code written at run time may clear them
// itself only then.
bool HasUpperVectorHalves();

}  // namespace qv
