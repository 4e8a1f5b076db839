#pragma once
// The food meshes: the pizza tiers (a dough ball that flattens and grows a thick or thin rim),
// the hamburger, hot dog and donut tiers (each opening), sauces, toppings, savers, fruit, flags
// and the donut paper. Adds them to a library, which owns them.
namespace frontend {

class MeshLibrary;

void AddFoodMeshes(MeshLibrary& library);

}  // namespace frontend
