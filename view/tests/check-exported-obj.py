#!/usr/bin/env python3
"""Reads the OBJ file the OBJ journey exported with assimp, an independent reader, and checks
what it found: two objects (a box and its child box, named as a tree), their faces, the box
around all positions in world coordinates, and the box's diffuse colour.
    check-exported-obj.py ASSIMP FOLDER"""
import os
import re
import subprocess
import sys
import tempfile

assimp, folder = sys.argv[1], sys.argv[2]
path = os.path.join(folder, "scene.obj")
info = subprocess.run([assimp, "info", path, "-r"], check=True, capture_output=True,
                      text=True).stdout
meshes = re.findall(r"^\s+\d+ \((.*)\): \[(\d+) / \d+ / (\d+) \|", info, re.M)
low = [float(v) for v in re.search(r"Minimum point\s+\((.*)\)", info).group(1).split()]
high = [float(v) for v in re.search(r"Maximum point\s+\((.*)\)", info).group(1).split()]
failures = []
if [m[0] for m in meshes] != ["box1", "box1/box2"]:
    failures.append(f"objects {meshes}")
elif meshes[0][2] != "6" or meshes[1][2] != "6":
    failures.append(f"faces {meshes}")
# The box spans (0.5, 0.5, 0) to (2.5, 2.5, 2); its child (0, 0, 3) to (1, 1, 4) in the box's
# frame, moved by 1 along x: (1.5, 0.5, 3) to (2.5, 1.5, 4) in the world.
if any(abs(a - b) > 1e-5 for a, b in zip(low + high, [0.5, 0.5, 0, 2.5, 2.5, 4])):
    failures.append(f"world box {low} {high}")
with tempfile.TemporaryDirectory() as scratch:
    subprocess.run([assimp, "export", path, os.path.join(scratch, "again.obj")], check=True,
                   capture_output=True)
    with open(os.path.join(scratch, "again.mtl")) as mtl:
        material = mtl.read().split("newmtl box1\n", 1)[-1].split("newmtl", 1)[0]
    if not re.search(r"^Kd 0\.75 0\.6000000\d* 0\.6000000\d*$", material, re.M):
        failures.append(f"box material {material!r}")
if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"assimp read {path}: {meshes}, {low} .. {high}")
