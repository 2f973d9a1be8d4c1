#!/usr/bin/python3
# SPDX-License-Identifier: LicenseRef-proprietary
"""Compiles the Windows resource script with mingw-w64 windres and reads the
result back: the version record and the icon group that Windows shows for
lunaro.exe, and the application manifest Windows reads when it starts it.
With --exe, reads the same from a built program's resources instead; with
--icons, only the icon, as NSIS puts it into the setup program and the
uninstaller.

Usage: windows-resource.py BUILD_RC TEMPLATE WRITER_SCRIPT ICON VERSION COMPANY COPYRIGHT
       windows-resource.py --exe PROGRAM.exe ICON VERSION
       windows-resource.py --icons PROGRAM.exe ICON
"""

import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

COMMENT = "Определение пола ребенка в утробе матери"
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
# The manifest Windows reads when it makes the process.
CREATEPROCESS_MANIFEST = 1
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
WINDRES = "x86_64-w64-mingw32-windres"


def align4(offset):
    return (offset + 3) & ~3


def read_id(data, offset):
    """A resource type or name: 0xFFFF and a number, or a NUL-ended UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, offset)
    if first == 0xFFFF:
        return struct.unpack_from("<H", data, offset + 2)[0], offset + 4
    end = offset
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[offset:end].decode("utf-16-le"), end + 2


def read_res(data):
    """{(type, name): (language, bytes)} of a .res file."""
    resources = {}
    offset = 0
    while offset < len(data):
        size, header_size = struct.unpack_from("<II", data, offset)
        kind, at = read_id(data, offset + 8)
        name, at = read_id(data, at)
        at = align4(at)
        language = struct.unpack_from("<IHH", data, at)[2]
        body = data[offset + header_size:offset + header_size + size]
        if size:  # the file opens with an empty entry
            resources[(kind, name)] = (language, body)
        offset = align4(offset + header_size + size)
    return resources


def read_pe_resources(data):
    """{(type, name): (language, bytes)} of a PE file's resource section."""
    (pe,) = struct.unpack_from("<I", data, 0x3C)
    assert data[pe:pe + 4] == b"PE\0\0", "not a PE file"
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva, _ = struct.unpack_from("<II", data, directories + 8 * 2)
    table = optional + optional_size
    for index in range(sections):
        _, size, rva, raw_size, raw = struct.unpack_from("<8sIIII", data, table + 40 * index)
        if rva <= resource_rva < rva + max(size, raw_size):
            base = raw + resource_rva - rva
            break
    else:
        return {}

    def name_at(entry_name):
        if entry_name & 0x80000000:
            at = base + (entry_name & 0x7FFFFFFF)
            (length,) = struct.unpack_from("<H", data, at)
            return data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
        return entry_name

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, base + directory + 12)
        for index in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * index)
            yield name_at(name), target

    resources = {}
    for kind, names in entries(0):
        for name, languages in entries(names & 0x7FFFFFFF):
            for language, leaf in entries(languages & 0x7FFFFFFF):
                data_rva, size = struct.unpack_from("<II", data, base + leaf)
                at = raw + data_rva - rva
                resources[(kind, name)] = (language, data[at:at + size])
    return resources


def read_version_node(data, offset=0):
    """One VS_VERSIONINFO node: (key, value, children)."""
    length, value_length, text = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while struct.unpack_from("<H", data, key_end)[0] != 0:
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    at = align4(key_end + 2)
    if text:
        value = data[at:at + 2 * value_length].decode("utf-16-le").rstrip("\0")
        at += 2 * value_length
    else:
        value = data[at:at + value_length]
        at += value_length
    children = []
    at = align4(at)
    while at < end:
        child = read_version_node(data, at)
        children.append(child[:3])
        at = align4(child[3])
    return key, value, children, end


def version_of(most, least):
    return f"{most >> 16}.{most & 0xFFFF}.{least >> 16}.{least & 0xFFFF}"


def ico_images(path):
    """[(width, height, bit count, image bytes)] of an .ico file."""
    data = path.read_bytes()
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    assert kind == 1, f"{path} is not an icon"
    images = []
    for index in range(count):
        width, height, _, _, _, bits, size, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * index)
        images.append((width or 256, height or 256, bits, data[offset:offset + size]))
    return images


def check_manifest(resources, version, expect, problems):
    """What Windows reads from the manifest: the versions of Windows the
    program knows, the controls' version, the DPI awareness Qt sets too,
    the version of the version record, the rights it runs with."""
    manifests = [(name, body) for (kind, name), (_, body) in resources.items()
                 if kind == RT_MANIFEST]
    expect("manifests", [name for name, _ in manifests], [CREATEPROCESS_MANIFEST])
    if len(manifests) != 1:
        return
    try:
        root = ET.fromstring(manifests[0][1])
    except ET.ParseError as error:
        problems.append(f"the manifest is no XML: {error}")
        return
    expect("manifest root", root.tag, ASM_V1 + "assembly")
    identity = root.find(ASM_V1 + "assemblyIdentity")
    expect("manifest version", identity.get("version") if identity is not None else None,
           version)
    expect("supported Windows",
           [system.get("Id") for system in root.iter(COMPATIBILITY + "supportedOS")], [WINDOWS_10])
    controls = [dependency.attrib for dependency in root.iter(ASM_V1 + "assemblyIdentity")
                if dependency.get("name") == "Microsoft.Windows.Common-Controls"]
    expect("Common Controls dependency",
           [(c.get("version"), c.get("publicKeyToken")) for c in controls],
           [("6.0.0.0", "6595b64144ccf1df")])
    expect("DPI awareness",
           [e.text.strip() for e in root.iter(SETTINGS_2016 + "dpiAwareness")], ["PerMonitorV2"])
    # The older setting would say another awareness to Windows before 10's
    # 1607, where Qt 6 does not run: none at all.
    expect("older DPI setting", [e.text for e in root.iter(SETTINGS_2005 + "dpiAware")], [])
    expect("execution level",
           [e.get("level") for e in root.iter(ASM_V3 + "requestedExecutionLevel")], ["asInvoker"])


def check(resources, icon, version, company, copyright):
    """The resources' problems; company and copyright None: not checked."""
    problems = []

    def expect(what, actual, wanted):
        if actual != wanted:
            problems.append(f"{what}: {actual!r}, expected {wanted!r}")

    versions = [body for (kind, _), (_, body) in resources.items() if kind == RT_VERSION]
    expect("version records", len(versions), 1)
    if versions:
        key, fixed, children, _ = read_version_node(versions[0])
        expect("record key", key, "VS_VERSION_INFO")
        (signature, _, file_ms, file_ls, product_ms, product_ls, _, _, _, file_type) = \
            struct.unpack_from("<10I", fixed)
        expect("fixed info signature", hex(signature), hex(0xFEEF04BD))
        expect("FILEVERSION", version_of(file_ms, file_ls), version)
        expect("PRODUCTVERSION", version_of(product_ms, product_ls), version)
        expect("file type (application)", file_type, 1)
        blocks = {k: c for k, _, c in children}
        tables = blocks.get("StringFileInfo", [])
        expect("string tables", len(tables), 1)
        translation = next((v for k, v, _ in blocks.get("VarFileInfo", []) if k == "Translation"),
                           b"")
        if tables and len(translation) == 4:
            language, codepage = struct.unpack("<HH", translation)
            expect("Translation against the string table", f"{language:04x}{codepage:04x}",
                   tables[0][0].lower())
        else:
            problems.append("no Translation for the string table")
        strings = {k: v for k, v, _ in tables[0][2]} if tables else {}
        for name, wanted in [
            ("Comments", COMMENT),
            ("ProductName", "Lunaro"),
            ("InternalName", "Lunaro"),
            ("FileVersion", version),
            ("ProductVersion", version),
            ("CompanyName", company),
            ("LegalCopyright", copyright),
            ("OriginalFilename", "lunaro.exe"),
        ]:
            if wanted is not None:
                expect(name, strings.get(name), wanted)

    groups = [body for (kind, _), (_, body) in resources.items() if kind == RT_GROUP_ICON]
    expect("icon groups", len(groups), 1)
    if groups:
        _, _, count = struct.unpack_from("<HHH", groups[0], 0)
        wanted = ico_images(icon)
        expect("images in the icon group", count, len(wanted))
        for index in range(min(count, len(wanted))):
            width, height, _, _, _, bits, size, image_id = struct.unpack_from(
                "<BBBBHHIH", groups[0], 6 + 14 * index)
            w_width, w_height, w_bits, w_data = wanted[index]
            expect(f"icon image {index + 1} size and depth",
                   (width or 256, height or 256, bits), (w_width, w_height, w_bits))
            image = resources.get((RT_ICON, image_id), (0, b""))[1]
            if image != w_data or size != len(w_data):
                problems.append(f"icon image {index + 1} differs from {icon.name}")
    check_manifest(resources, version, expect, problems)
    return problems


def check_exe(program, icon, version):
    problems = check(read_pe_resources(Path(program).read_bytes()), Path(icon), version,
                     None, None)
    for problem in problems:
        print(f"FAIL {program}: {problem}")
    if not problems:
        print(f"ok   {program}")
    sys.exit(1 if problems else 0)


def check_icons(program, icon):
    """The program's icon group holds each image of the icon, of the same
    size and depth, whatever order and ids it gives them."""
    resources = read_pe_resources(Path(program).read_bytes())
    groups = [body for (kind, _), (_, body) in resources.items() if kind == RT_GROUP_ICON]
    held = []
    if groups:
        _, _, count = struct.unpack_from("<HHH", groups[0], 0)
        for index in range(count):
            width, height, _, _, _, bits, _, image_id = struct.unpack_from(
                "<BBBBHHIH", groups[0], 6 + 14 * index)
            image = resources.get((RT_ICON, image_id), (0, b""))[1]
            held.append((width or 256, height or 256, bits, image[:8] == b"\x89PNG\r\n\x1a\n"))
    wanted = [(w, h, bits, data[:8] == b"\x89PNG\r\n\x1a\n")
              for w, h, bits, data in ico_images(Path(icon))]
    if sorted(held) != sorted(wanted):
        print(f"FAIL {program}: its icon holds {sorted(held)}, {Path(icon).name} {sorted(wanted)}")
        sys.exit(1)
    print(f"ok   {program}: {len(held)} icon images")
    sys.exit(0)


def main():
    if sys.argv[1:2] == ["--exe"]:
        check_exe(*sys.argv[2:])
    if sys.argv[1:2] == ["--icons"]:
        check_icons(*sys.argv[2:])
    build_rc, template, writer, icon, version, company, copyright = sys.argv[1:]
    icon = Path(icon)
    windres = shutil.which(WINDRES)
    if not windres:
        sys.exit(f"{WINDRES} not found: install the Debian package binutils-mingw-w64-x86-64")
    # Without the mingw-w64 C compiler, the host's preprocessor does the same job.
    preprocessor = [] if shutil.which("x86_64-w64-mingw32-gcc") else ["--preprocessor=cpp"]

    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        quoted_rc = scratch / "quoted.rc"
        quoted_company = 'ООО "Зорин и сыновья"'
        quoted_copyright = '© 2006 "ZR Soft" & Co.'
        subprocess.run(["cmake", f"-DTEMPLATE={template}", f"-DOUTPUT={quoted_rc}",
                        f"-DLUNARO_ICON={icon}", f"-DLUNARO_COMMENT={COMMENT}",
                        f"-DLUNARO_COMPANY={quoted_company}",
                        f"-DLUNARO_COPYRIGHT={quoted_copyright}",
                        f"-DPROJECT_VERSION={version}",
                        *(f"-DPROJECT_VERSION_{part}={number}" for part, number in
                          zip(["MAJOR", "MINOR", "PATCH", "TWEAK"], version.split("."))),
                        "-P", writer], check=True)
        cases = [
            ("as built", Path(build_rc), company, copyright),
            ("quotes in the maker's names", quoted_rc, quoted_company, quoted_copyright),
        ]
        failed = False
        for name, rc, wanted_company, wanted_copyright in cases:
            res = scratch / (rc.stem + ".res")
            run = subprocess.run([windres, *preprocessor, "-O", "res", "-i", str(rc),
                                  "-o", str(res)], capture_output=True, text=True)
            if run.returncode != 0:
                print(f"FAIL {name}: windres failed:\n{run.stderr}")
                failed = True
                continue
            problems = check(read_res(res.read_bytes()), icon, version, wanted_company,
                             wanted_copyright)
            for problem in problems:
                print(f"FAIL {name}: {problem}")
            failed |= bool(problems)
            if not problems:
                print(f"ok   {name}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
