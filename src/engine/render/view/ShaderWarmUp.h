#pragma once

namespace engine {

class GlDevice;
class Material;

/// Compiles shaders as their materials load, so that play does not stall at the first sight of each.
namespace ShaderWarmUp {

/// Has the material's variants compiled ahead of the next frame. Loading a material does this.
void Add(const Material& material);
/// The same for every material added so far, as after a change of a global keyword.
void RepeatAll();

/// Leaves what is left to the next frames once a frame has spent so long warming up, after one step of one way of
/// drawing a material at least (the way as it is, or with one of the keywords that its shader warms up; the step as
/// loaded, with pictures for its single texels, or drawn solid), so that what play loads spreads over its frames. At 0,
/// as by default and while loading, everything is done at once.
void SetFrameBudget(double seconds);
/// Leaves the next warm-up, this frame's, to the frames after: the frame has spent its time loading already.
void HoldNext();

/// From now until `EndRun`, a run is played: the ways of drawing that the shaders' `warm_in_runs` lines add are warmed
/// up too, for every material added already as well, and the shaders of what is warmed up are held, and with them the
/// code that the driver made for them. A level's areas each load their materials as the dragon enters them and let
/// them go as it leaves, and one area's water or rock would otherwise have its shader compiled afresh, in play, after
/// another area let go of it.
void BeginRun();
void EndRun();

void Run(GlDevice& device);
/// Whether some material added waits for its turn.
bool Waiting();

}  // namespace ShaderWarmUp

}  // namespace engine
