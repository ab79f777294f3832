#!/usr/bin/env python3
"""Todo lo que ARCHITECTURE.md nombra entre comillas invertidas existe: un
fichero o una carpeta del repositorio, o un nombre (función, variable, tipo,
macro, control) que está en el código. Así la página no se queda nombrando
lo que una fusión o un cambio de nombre quitó."""
import fnmatch
import re
import subprocess
import sys
from pathlib import Path

raiz = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)

# Palabras entre comillas invertidas que no son nombres del código: órdenes,
# tipos del lenguaje y trozos de sintaxis que la página cita.
NO_SON_DEL_CODIGO = {"#include", "_", "double", "float", "ctest", "git diff", "soffice", "marcado",
                     "TEST_P", "INSTANTIATE_TEST_SUITE_P", "gtest_discover_tests", "CMakeLists.txt"}

ficheros = subprocess.run(["git", "ls-files"], cwd=raiz, capture_output=True, text=True,
                          check=True).stdout.splitlines()
carpetas = {str(Path(f).parent) + "/" for f in ficheros}
carpetas |= {c for f in ficheros for c in (str(p) + "/" for p in Path(f).parents) if c != "./"}
fuentes = [f for f in ficheros if f.endswith((".cpp", ".h", ".txt", ".py")) or f == ".ci/run"]
codigo = "\n".join((raiz / f).read_text(encoding="utf-8", errors="replace") for f in fuentes)
palabras = set(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", codigo))


def es_ruta(n):
    return "/" in n or re.search(r"\.(cpp|h|md|txt|py)$", n)


def ruta_existe(n):
    n = n.strip('"')
    if "<" in n or n.startswith("build/"):
        return True  # rutas de la compilación, no del repositorio
    if n.endswith("/"):
        return any(fnmatch.fnmatch(c, n) or c.endswith("/" + n) for c in carpetas)
    candidatos = [n, n + ".h", n + ".cpp"]
    return any(f in candidatos or f.endswith(tuple("/" + c for c in candidatos)) for f in ficheros)


def nombre_existe(n):
    n = re.sub(r"\[.*?\]", "", n.split("=")[0]).strip()
    if n.startswith("namespace "):
        return re.search(r"\bnamespace\s+" + re.escape(n.split()[1]) + r"\b", codigo) is not None
    if "::" in n:
        clase, miembro = n.rsplit("::", 1)
        # Definido fuera de la clase, o declarado dentro de ella.
        if re.search(re.escape(clase) + r"::" + re.escape(miembro) + r"\b", codigo):
            return True
        return clase in palabras and miembro in palabras
    partes = [p for p in re.split(r"[.\s]+", n) if p]
    if all(p in palabras for p in partes):
        return True
    # Nombres de ficheros de datos y de ejecución (GASES.DAT, BRUMALIX.TMP...).
    return n in codigo


fallos = []
texto = (raiz / "ARCHITECTURE.md").read_text(encoding="utf-8")
for n in sorted(set(re.findall(r"`([^`\n]+)`", texto))):
    if n in NO_SON_DEL_CODIGO:
        continue
    bien = ruta_existe(n) if es_ruta(n) else nombre_existe(n)
    if not bien:
        fallos.append(n)

for n in fallos:
    print("FALLO: ARCHITECTURE.md nombra lo que no existe:", n)
print("arquitectura:", "bien" if not fallos else "mal")
sys.exit(1 if fallos else 0)
