// Random numbers.  Two sources: the runtime generator Random(n) for ordinary
// chances (one seedable generator; tests seed it or queue exact draws), and
// RndX, the game's own linear congruential generator whose state callers set
// with Set_RndX to repeat a sequence (a shop's stock, say).  Nothing else in
// the program draws random numbers.
#pragma once
#include <cstdint>
#include <vector>

// The RndX state, shared by every RndX-based draw.
extern uint32_t RNDWORK;

void Set_RndX(uint32_t seed);
void Init_RndX();
// Uniform in 0..n-1 (n at least 1; 0 gives 0 without drawing).
uint16_t RndX(uint16_t n);

// Runtime generator: uniform in 0..n-1, and 0 for n of 0 or less.
int32_t Random(int32_t n);
// Runtime generator over the full unsigned range: uniform in 0..n-1.
uint32_t RandomU32(uint32_t n);
// Seeds the runtime generator (tests use fixed seeds).
void SeedRandom(uint64_t seed);
// Queues exact results for the next runtime draws (tests).  A queued value
// outside 0..n-1 of the draw that takes it is reduced modulo n.
void QueueRandomDraws(const std::vector<int32_t>& draws);
// How many runtime draws have been made since the last reset (tests).
uint64_t RandomDrawCount();
// Clears queued draws and the draw count.
void ResetRandomForTests();

// Module start: Init_RndX, seed the runtime generator from the clock, then
// Set_RndX with a runtime draw.
void InitRndModule();
void FinishRndModule();
