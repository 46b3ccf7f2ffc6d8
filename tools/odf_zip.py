"""Builds OpenDocument packages: 'mimetype' first and stored, the other members deflated,
with fixed time stamps so that a run of a tool gives the same bytes again."""
import io
import zipfile

FIXED_TIME = (2024, 1, 1, 0, 0, 0)

MANIFEST = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:version="1.2" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
 <manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>
 <manifest:file-entry manifest:full-path="meta.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
"""

STYLES = """<?xml version="1.0" encoding="UTF-8"?>
<office:document-styles xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" office:version="1.2"/>
"""

META = """<?xml version="1.0" encoding="UTF-8"?>
<office:document-meta xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" office:version="1.2"><office:meta><meta:generator>{generator}</meta:generator></office:meta></office:document-meta>
"""


def _add(archive, name, data, method):
    info = zipfile.ZipInfo(name, FIXED_TIME)
    info.compress_type = method
    info.external_attr = 0o644 << 16
    archive.writestr(info, data)


def spreadsheet(content_xml, generator, compress_content=True):
    """The bytes of a spreadsheet package around its content.xml."""
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as archive:
        _add(archive, "mimetype", "application/vnd.oasis.opendocument.spreadsheet", zipfile.ZIP_STORED)
        _add(archive, "content.xml", content_xml.encode("utf-8"),
             zipfile.ZIP_DEFLATED if compress_content else zipfile.ZIP_STORED)
        _add(archive, "styles.xml", STYLES, zipfile.ZIP_DEFLATED)
        _add(archive, "meta.xml", META.format(generator=generator), zipfile.ZIP_DEFLATED)
        _add(archive, "META-INF/manifest.xml", MANIFEST, zipfile.ZIP_DEFLATED)
    return data.getvalue()
