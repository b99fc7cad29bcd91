// The level of detail that the graphics quality chooses. LOW_DETAIL_ON leaves out what costs the most for each pixel:
// the highlights, the glints and the second layers; HI_DETAIL_ON adds what a device with time to spare can draw: the
// grain of the ground, a gloss on the creatures, the sparkle of the water. With neither, as MEDIUM_DETAIL_ON, the world
// is drawn as it was painted. FORCE_LIGHTMAP keeps the light that is baked into the colours of the level and lets the
// sun shade nothing.
#pragma keywords LOW_DETAIL_ON HI_DETAIL_ON FORCE_LIGHTMAP
