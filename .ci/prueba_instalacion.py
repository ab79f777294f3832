#!/usr/bin/env python3
"""La orden de instalación del README funciona tal como está escrita en una
máquina Debian nueva y trae lo mismo que instala .ci/run."""
import re
import sys
from pathlib import Path

raiz = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
fallos = []

# Órdenes del README (las líneas sangradas con cuatro blancos) que instalan
# paquetes, y sus paquetes.
ordenes = [l.strip() for l in (raiz / "README.md").read_text(encoding="utf-8").splitlines()
           if l.startswith("    ") and "apt-get install" in l]


def paquetes(texto):
    """Paquetes de las órdenes 'apt-get install' de un texto de shell (las
    líneas que acaban en '\\' siguen en la siguiente)."""
    r = set()
    for linea in texto.replace("\\\n", " ").splitlines():
        partes = linea.split("apt-get install", 1)
        if len(partes) < 2 or linea.lstrip().startswith("#"):
            continue
        for p in partes[1].split():
            if p in ("&&", "||", ";", "|"):
                break
            if not p.startswith("-"):
                r.add(p)
    return r


if not ordenes:
    fallos.append("el README no tiene ninguna orden apt-get install")
elif not ordenes[0].startswith("sudo apt-get update && "):
    # En una máquina nueva las listas de paquetes están viejas o vacías.
    fallos.append("la primera orden de instalación del README no empieza por 'sudo apt-get update &&': " + ordenes[0])

del_readme = set().union(*(paquetes(o) for o in ordenes)) if ordenes else set()
de_ci = paquetes((raiz / ".ci" / "run").read_text(encoding="utf-8"))
if not de_ci:
    fallos.append(".ci/run no instala ningún paquete")
if de_ci - del_readme:
    fallos.append("instala .ci/run y no el README: " + " ".join(sorted(de_ci - del_readme)))
if del_readme - de_ci:
    fallos.append("instala el README y no .ci/run: " + " ".join(sorted(del_readme - de_ci)))

# CI compila con la orden de pruebas del README, tal cual, y con clang; en
# las dos compilaciones un aviso del compilador es un error, para que ningún
# aviso nuevo llegue sin que nadie lo vea.
AVISOS_SON_ERRORES = "-DCMAKE_COMPILE_WARNING_AS_ERROR=ON"
run = (raiz / ".ci" / "run").read_text(encoding="utf-8")
lineas_readme = (raiz / "README.md").read_text(encoding="utf-8").splitlines()
orden_pruebas = [l.strip() for l in lineas_readme if l.startswith("    cmake -S . -B build ") and "ctest" in l]
if len(orden_pruebas) != 1:
    fallos.append("el README no tiene una orden que compile en build y pase las pruebas")
elif orden_pruebas[0] not in run:
    fallos.append(".ci/run no pasa las pruebas con la orden del README: " + orden_pruebas[0])
configuraciones = [l for l in run.splitlines() if "cmake -S" in l and not l.lstrip().startswith("#")]
for l in configuraciones:
    if AVISOS_SON_ERRORES not in l:
        fallos.append(".ci/run compila sin que un aviso sea un error: " + l.strip())
if not any("CXX=clang++" in l for l in configuraciones):
    fallos.append(".ci/run no compila con clang")

for f in fallos:
    print("FALLO:", f)
print("instalación:", "bien" if not fallos else "mal", f"({len(de_ci)} paquetes)")
sys.exit(1 if fallos else 0)
