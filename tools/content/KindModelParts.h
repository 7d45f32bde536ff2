// The pieces that the kinds' model descriptions share, and the descriptions that live
// outside KindModels.cpp (buildings in BuildingModels.cpp, scenery and bridges in
// SceneryModels.cpp). Only the model description files include it.
#pragma once

#include "tools/content/KindModels.h"

// ---- Pieces --------------------------------------------------------------------------------

// Tracks along both sides at +-y, whose links roll by a pixel each frame of a move.
void Tracks(ModelClass& m, const PoseClass& p, double length, double y, double height, double width = 1.7);
// A gun barrel along x from x0 forward, at height z.
void Barrel(ModelClass& m, double x0, double y, double z, double length, double r);
// A Vizidu hover body: a flattened owner-coloured shell over a violet skirt, glowing beneath.
void HoverShell(ModelClass& m, double a, double b, double z, double c);
// A concrete foundation slab under a footprint of columns x rows cells.
void Foundation(ModelClass& m, int32_t columns, int32_t rows, Paint paint = Paint::Concrete);

// ---- Buildings and sea buildings ------------------------------------------------------------

void EarthBase(ModelClass& m, const PoseClass& p);
void EarthPowerPlant(ModelClass& m, const PoseClass& p);
void EarthTrainingCenter(ModelClass& m, const PoseClass& p);
void EarthGenerator(ModelClass& m, const PoseClass& p);
void EarthWarFactory(ModelClass& m, const PoseClass& p);
void EarthRadar(ModelClass& m, const PoseClass& p);
void CaterpillarFactory(ModelClass& m, const PoseClass& p);
void AircraftFactory(ModelClass& m, const PoseClass& p);
void EarthAirDefence(ModelClass& m, const PoseClass& p);
void EarthTechnoLab(ModelClass& m, const PoseClass& p);
void Ram(ModelClass& m, const PoseClass& p);
void BladeShooter(ModelClass& m, const PoseClass& p);
void Barricade(ModelClass& m, const PoseClass& p);
void AlienBase(ModelClass& m, const PoseClass& p);
void AlienPowerPlant(ModelClass& m, const PoseClass& p);
void AlienTrainingCenter(ModelClass& m, const PoseClass& p);
void AlienGenerator(ModelClass& m, const PoseClass& p);
void AlienWarFactory(ModelClass& m, const PoseClass& p);
void AlienRadar(ModelClass& m, const PoseClass& p);
void WalkerMami(ModelClass& m, const PoseClass& p);
void UfoFactory(ModelClass& m, const PoseClass& p);
void AlienAirDefence(ModelClass& m, const PoseClass& p);
void AlienTechnoLab(ModelClass& m, const PoseClass& p);
void AntiMaterialGenerator(ModelClass& m, const PoseClass& p);
void EnergyBarrier(ModelClass& m, const PoseClass& p);
void EarthSeaPort(ModelClass& m, const PoseClass& p);
void EarthTorpedo(ModelClass& m, const PoseClass& p);
void AlienSeaPort(ModelClass& m, const PoseClass& p);
void AlienTorpedo(ModelClass& m, const PoseClass& p);

// ---- Scenery and bridges ----------------------------------------------------------------------

void Tree(ModelClass& m, const PoseClass& p);
void BigFace(ModelClass& m, const PoseClass& p);
void WhitePyramid(ModelClass& m, const PoseClass& p);
void Cyclone(ModelClass& m, const PoseClass& p);
void Monument(ModelClass& m, const PoseClass& p);
void Rock(ModelClass& m, const PoseClass& p);
void Pyramid(ModelClass& m, const PoseClass& p);
void Comet(ModelClass& m, const PoseClass& p);
void BioTech(ModelClass& m, const PoseClass& p);
void Hangar(ModelClass& m, const PoseClass& p);
void Malcom(ModelClass& m, const PoseClass& p);
// Bridge 1200 and 1210 run east to west across a river, 1220 and 1230 north to south; the
// variant (id less 1200) says which. Motion::Die draws it collapsed.
void Bridge(ModelClass& m, const PoseClass& p);
