"""Text pages made to look scanned: drawn to pixels, turned a little, blurred,
speckled and saved as a JPEG inside an image-only PDF. Every choice comes from
a seed, so the same page always degrades the same way.

Needs pdftoppm (poppler-utils) and Pillow (python3-pil)."""
import io
import os
import random
import subprocess
import tempfile
from dataclasses import dataclass

from PIL import Image, ImageChops, ImageFilter


@dataclass(frozen=True)
class Degradation:
    dpi: int
    skew_degrees: float  # anticlockwise; scanners feed paper a degree or two off
    blur_radius: float   # Gaussian, in pixels
    noise: int           # grey levels a pixel may move either way
    jpeg_quality: int


def pick(seed):
    """A degradation in the range scans of statements show."""
    rng = random.Random(seed)
    return Degradation(dpi=rng.choice((200, 300)),
                       skew_degrees=rng.choice((-1, 1)) * rng.uniform(0.5, 2.0),
                       blur_radius=rng.uniform(0.3, 1.0),
                       noise=rng.randint(8, 24),
                       jpeg_quality=rng.randint(40, 70))


def render_page(pdf, page, dpi):
    """One page of a PDF as a grey Pillow image."""
    with tempfile.TemporaryDirectory(prefix="scan-degrade-") as work:
        stem = os.path.join(work, "page")
        subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-f", str(page), "-l", str(page),
                        "-singlefile", "-png", pdf, stem], check=True)
        with Image.open(stem + ".png") as image:
            return image.convert("L")


def degrade(image, how, seed):
    """The picture a scanner would make of `image`."""
    out = image.rotate(how.skew_degrees, resample=Image.BICUBIC, expand=False, fillcolor=255)
    out = out.filter(ImageFilter.GaussianBlur(how.blur_radius))
    # Uniform noise from a seeded generator (Pillow's own noise is not seeded).
    rng = random.Random(seed)
    span = 2 * how.noise + 1
    noise = Image.frombytes("L", out.size, rng.randbytes(out.width * out.height)).point(lambda v: v % span)
    # out + noise - how.noise, clipped to 0..255 at each step.
    lifted = ImageChops.add(out, noise)
    return ImageChops.subtract(lifted, Image.new("L", out.size, how.noise))


def turned(image, quarter_turns):
    """The picture of a page fed into the scanner sideways or upside down
    (quarter turns clockwise)."""
    return image.rotate(-90 * quarter_turns, expand=True) if quarter_turns % 4 else image


def write_image_pdf(images, dpi, quality, path):
    """Pages that are only JPEG pictures, `dpi` pixels to the inch."""
    pages = []
    for image in images:
        buffer = io.BytesIO()
        image.save(buffer, "JPEG", quality=quality)
        buffer.seek(0)
        pages.append(Image.open(buffer))
    pages[0].save(path, "PDF", resolution=dpi, save_all=True, append_images=pages[1:])


def scan_of(pdf, page, seed, quarter_turns=0, how=None):
    """Page `page` of `pdf` scanned: returns the picture and how it was degraded."""
    how = how or pick(seed)
    picture = degrade(render_page(pdf, page, how.dpi), how, seed)
    return turned(picture, quarter_turns), how
